#include "launch_table.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "launcher/fatal_report.h"
#include "launcher/launch_execution.h"
#include "launcher/launcher_delegate.h"

namespace quillon {
namespace {

using tests::CurlEnd;
using tests::LaunchRow;

/// Simulates a row: pauses take no time, curl's results are the row's, and the window's texts are
/// recorded.
class PlayedLaunch {
 public:
  explicit PlayedLaunch(const LaunchRow& row) : row_(row) {}

  std::optional<DiscoveryOutcome> takeSteps(const LaunchRequest& request) {
    const SequenceWindow window{
        [this](std::size_t index, const auto& change) { updateStep(index, change); },
        [this](std::chrono::milliseconds duration) { return pause(duration); }};
    return takeLaunchSteps(
        request, window,
        [this](const std::string& proxy, const std::string& url) { return attempt(proxy, url); });
  }

  std::string shown;

 private:
  void updateStep(std::size_t index, const std::function<void(SplashStep&)>& change) {
    const std::vector<std::string> before = rows();
    splash_.updateStep(index, change);
    const std::vector<std::string> after = rows();
    for (std::size_t i = 0; i < after.size(); ++i) {
      if (after[i] != before[i]) note({std::to_string(i), " ", after[i]});
    }
  }
  bool pause(std::chrono::milliseconds duration) {
    note({"(", std::to_string(duration.count()), " ms)"});
    return ++pauses_ != row_.closedInPause;
  }
  DiscoverResult attempt(const std::string& proxyServer, const std::string& url) {
    note({"ask ", url});
    const CurlEnd& end = row_.attempts.at(attempts_++);
    if (end.status < 0) return discoverEgressWith("/missing/curl", proxyServer, url);
    return interpretCurlRun({0, end.status, end.reply, end.reply.size()}, end.milliseconds,
                            {proxyServer, url});
  }
  void note(const std::vector<std::string>& words) {
    for (const std::string& word : words) shown += word;
    shown += '\n';
  }
  [[nodiscard]] std::vector<std::string> rows() const {
    std::vector<std::string> texts;
    for (const SplashWindow::Row& row : splash_.rows) {
      texts.push_back(row.glyph.text + " " + row.status.text);
    }
    return texts;
  }

  const LaunchRow& row_;
  SplashWindow splash_{initialSplashSteps(), nullptr};
  std::size_t attempts_ = 0;
  int pauses_ = 0;
};

TEST(LaunchTable, EveryLaunchComesToWhatItsRowSays) {
  const std::string proxy = "socks5://alice:s3cret@10.0.0.2:1080";
  (void)platform::startEnvironment();
  ::setenv("QUILLON_LATE", "1", 1);
  for (const LaunchRow& row : tests::launchTable()) {
    tests::TableLaunch launch(row, proxy);
    std::vector<std::string> arguments = launch.arguments;
    arguments.insert(arguments.begin(), NIMBRA_EXECUTABLE);
    ProcessValues values = readProcessValues(arguments, NIMBRA_EXECUTABLE);
    values.request.engineBinary = launch.engine;
    LaunchFacts facts = gatherFacts(values);
    facts.machine = {std::uint64_t{16} << 30, 8};
    LaunchPlan plan = planPassthrough(values.request, facts);
    PlayedLaunch played(row);
    launch.prepare = [&] { execute(plan); };
    const bool isWindowed = needsDiscovery(values.request.overlay);
    EXPECT_EQ(!row.attempts.empty(), isWindowed) << row.name;
    if (isWindowed) {
      const auto outcome = played.takeSteps(values.request);
      EXPECT_EQ(row.closedInPause == 0, outcome.has_value()) << row.name;
      if (!outcome) {
        launch.prepare = [&] { LauncherDelegate(values).windowWillClose(); };
      } else {
        plan = blocksEngine(values.request.overlay, *outcome)
                   ? planBlocked(values.request, *outcome)
                   : planWindowed(values.request, facts, *outcome);
      }
    }
    // Runs in a child process, because a launch ends its process.
    const tests::Outcome outcome = launch.run();
    launch.expect(outcome, true);
    for (const auto& [kind, told] : outcome.engine) {
      EXPECT_EQ(0, std::count(told.begin(), told.end(), "QUILLON_LATE=1")) << row.name;
    }
    EXPECT_EQ(row.shown, tests::replaced(played.shown, proxy, "PROXY")) << row.name;
  }
}

TEST(LaunchTable, AlertHasItsTexts) {
  const platform::ui::Alert alert = fatalAlert("Engine binary not found:\n/e");
  EXPECT_EQ("Nimbra couldn't launch", alert.messageText);
  EXPECT_EQ("Engine binary not found:\n/e\n\nReinstall Nimbra to fix this.", alert.informativeText);
  EXPECT_EQ("OK", alert.buttonTitle);
}

}  // namespace
}  // namespace quillon
