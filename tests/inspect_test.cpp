#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <set>

#include "launch_fixture.h"

namespace quillon::tests {
namespace {

using Json = nlohmann::json;
using Texts = std::vector<std::string>;

const std::string deadProxy = R"({"proxy-server":"socks5://127.0.0.1:1",)";

/// Returns what is printed instead of a launch. The fixture reads the first letter as that of a
/// fact.
Json inspect(Launch& launch, const Texts& command) {
  const auto [executable, arguments] = std::tuple(launch.executable, launch.arguments);
  launch.executable = command.front();
  launch.arguments.assign(command.begin() + 1, command.end());
  launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());
  const Outcome outcome = launch.run();
  EXPECT_GE(1, outcome.status);
  launch.executable = executable;
  launch.arguments = arguments;
  const auto page = outcome.engine.find('{');
  return page == outcome.engine.end() ? Json() : Json::parse('{' + page->second[0]);
}

/// All files except reports and those that are, or are inside, one of the items.
std::set<std::string> filesIn(const Path& folder, const Json& items = Json::array()) {
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string file = entry.path();
    const bool isKept = std::none_of(items.begin(), items.end(), [&](const Json& item) {
      return (file + '/').starts_with(item.get<std::string>() + '/');
    });
    if (isKept && entry.is_regular_file() && !file.ends_with(".json")) files.insert(file);
  }
  return files;
}

/// Checks that an inspection with a discovery reports what the launch then does.
void expectAgreement(const std::string& overlay, const std::string& engine = STAND_IN_ENGINE) {
  SCOPED_TRACE(overlay.substr(0, 500));
  Launch launch(overlay);
  launch.engine = engine;
  launch.arguments.insert(launch.arguments.end(), {"--a b", "", "--remote-debugging-portal"});
  for (const char* item : {"Network/Cookies", "Service Worker/CacheStorage/x/y", "Last Tabs",
                           "Service Worker/z", "Sessions/1", "databases/d", "Kept"}) {
    launch.profile.write(Path("Default") / item, "x");
  }
  const auto before = filesIn(launch.profile.path());
  const Json page = inspect(launch, {INSPECT_EXECUTABLE, "--json", "--discover", "--"});
  ASSERT_TRUE(page.is_object());
  EXPECT_EQ(before, filesIn(launch.profile.path()));
  const auto kept = filesIn(launch.profile.path(), page["removes"]);
  const Outcome outcome = launch.run();
  EXPECT_EQ(kept, filesIn(launch.profile.path()));
  EXPECT_EQ(outcome.status, page["exit_status"]);
  EXPECT_EQ(page["engine"], outcome.engine.contains('A') ? Json(outcome.engine.at('A')) : Json());
  EXPECT_EQ(page["discovery"].is_null(), page["mode"] == "passthrough");
}

TEST(Inspect, SaysWhatTheLaunchThenDoes) {
  const std::string derived = deadProxy + R"("on-proxy-fail":"fallback","webrtc-no-leak":"1")";
  expectAgreement("[]");
  expectAgreement(R"({"start-page":"a\u0000b","close-previous-tabs":false})");
  expectAgreement(derived + R"(,"granular-storage-reset":{"all":1}})");
  expectAgreement(deadProxy + R"("auto-lang":true,"lang":1,"start-page":"x"})");
  expectAgreement(R"({"proxy-server":"http://x","auto-timezone":1,"close-previous-tabs":true})");
  expectAgreement(R"({"proxy-server":"socks5://u:%1f@127.0.0.1:1","webrtc-no-leak":true})");
  expectAgreement(R"({"start-page":")" + std::string(131072, 'x') + "\"}");
  expectAgreement(derived + '}', "/missing");

  const auto keys = Json::parse(R"(["cdp-tcp-port", "start-page", "close-previous-tabs", "lang",
      "granular-storage-reset", "webgl-profile", "device-memory", "hardware-concurrency", "geo-lat",
      "speech-voices", "timezone-override", "accept-language", "webrtc-fake-public-ip"])");
  const Json asking{"auto-geo", "auto-lang", "auto-timezone", "webrtc-no-leak"};
  const auto values = Json::parse(R"([true, false, 0.5, "1", null, [], 65536, " 9222 ", "x", "",
      {"all": 1, "websql": "1"}, {"cache_storage": 1, "service_workers": true}, "mac-intel-iris"])");
  std::mt19937 random(20261123);
  const auto pick = [&](const Json& list) { return list[random() % list.size()]; };
  for (int i = 0; i < 100; ++i) {
    Json overlay{{"proxy-server", "socks5://127.0.0.1:1"}, {"on-proxy-fail", "fallback"}};
    for (const std::string key : keys) {
      if (random() % 2 == 0) overlay[key] = pick(values);
    }
    if (i % 5 == 0) overlay[pick(asking).get<std::string>()] = pick(values);
    if (i % 20 == 0) overlay.erase("on-proxy-fail");
    expectAgreement(overlay.dump());
  }
}

TEST(Inspect, FindsWhatALaunchPassesOverInSilence) {
  std::vector<std::array<std::string, 3>> rows{
      {R"({"geo-accuracy":1,"_lang":0,"device-memory":8,"webgl-profile":"mac-intel-iris"})", ""},
      {"{\n\"lang\": x}", "error "},
      {R"({"Auto_Geo":1,"proxy-sever":"x"})", "warning Auto_Geo,warning proxy-sever"},
      {R"({"auto-geo":"yes","webrtc-no-leak":"on","auto-lang":"y","auto-timezone":"0x","start-page":null})",
       "error webrtc-no-leak,error auto-geo,error auto-lang,error auto-timezone,note start-page"},
      {R"({"lang":1,"lang":{"a":1,"a":1},"lang":{"b":1,"b":1},"cdp-tcp-port":"x"})",
       "warning lang,warning lang,warning cdp-tcp-port"},
      {R"({"cdp-tcp-port":1})", "warning cdp-tcp-port", "--remote-debugging-port=2"},
      {R"({"auto-timezone":1})", "error proxy-server,warning "},
      {R"({"auto-geo":1,"proxy-server":"http://x","lang":""})", "error proxy-server,warning lang"},
      {R"({"webrtc-no-leak":1,"proxy-server":"socks5://u%0A@h:1"})", "error proxy-server"},
      {deadProxy + R"("auto-lang":1,"lang":"de"})", "warning auto-lang,warning "},
      {R"({"granular-storage-reset":{"cookie":1}})", "warning granular-storage-reset"},
      {R"({"granular-storage-reset":{"cookies":1}})", "warning "},
      {R"({"webgl-profile":"none"})", "error webgl-profile"},
      {R"({"start-page":"a\u0000","on-proxy-fail":"Block"})",
       "warning on-proxy-fail,warning start-page"},
      {"{}", "warning ", "--disable-features=X"}};
  for (const char* bad : {"--", "--user-data-dir", "--user-data-dir=/x", "-user-data-dir=/x"}) {
    rows.push_back({"{}", "error ", bad});
  }
  for (const auto& [overlay, findings, argument] : rows) {
    Launch launch(overlay);
    launch.profile.write("Default/History", "x");
    std::filesystem::create_directory_symlink("/tmp", launch.profile.path() / "Default/Network");
    launch.arguments.push_back(argument);
    const Json page = inspect(launch, {INSPECT_EXECUTABLE, "--json", "--"});
    std::string found;
    for (const Json& finding : page["findings"]) {
      const std::string key = finding["key"].is_null() ? "" : finding.value("key", "");
      found.append(found.empty() ? "" : ",").append(finding.value("level", "")).append(" " + key);
    }
    EXPECT_EQ(findings, found) << overlay;
  }
}

TEST(Inspect, NamesAMountThatTheLaunchLeaves) {
  if (std::system("unshare --mount true") != 0) GTEST_SKIP() << "a mount takes root";
  Launch launch(R"({"granular-storage-reset":{"indexeddb":1}})");
  launch.profile.write("Default/IndexedDB/file", "x");
  const Path place = launch.profile.path() / "Default/IndexedDB";
  const Json page = inspect(launch, {"/usr/bin/unshare", "--mount", "/bin/sh", "-c",
                                     R"(mount --bind "$0" "$0" && exec "$@")", place,
                                     INSPECT_EXECUTABLE, "--json", "--"});
  EXPECT_EQ(Json::array(), page["removes"]);
  const std::string message = page["findings"].at(0).value("message", "");
  EXPECT_TRUE(message.starts_with(place.native() + ": is a mount point")) << message;
}

TEST(Inspect, ChangesNothingAndTakesAnyBytes) {
  if (!std::filesystem::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  Launch launch(deadProxy + R"("auto-geo":1,"granular-storage-reset":{"all":1}})");
  launch.arguments.emplace_back("\xFF\x1B\xC3");
  const Path trace = launch.home.path() / "trace";
  const Json page = inspect(launch, {"/usr/bin/strace", "-fqqo", trace, "-e%file,%process",
                                     INSPECT_EXECUTABLE, "--json", "--"});
  EXPECT_EQ("\xEF\xBF\xBD\x1B\xEF\xBF\xBD", page["engine"][2]);
  // Some of these calls are the thread sanitizer's or gcov's.
  const std::regex harmless(
      R"(.*(O_RDONLY[A-Z_|]*[,)]|read|stat|access|exit|getcwd|/dev/null|tsan[.]|[.]gcda).*\n)");
  const std::string others = std::regex_replace(contentOf(trace), harmless, "");
  EXPECT_EQ(1, std::count(others.begin(), others.end(), '\n')) << "beside its start\n" << others;

  launch.executable = INSPECT_EXECUTABLE;
  launch.arguments = {"--"};
  launch.prepare = [] { ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO); };
  EXPECT_EQ(2, launch.run().status) << "what cannot be printed does not count as said";
}

}  // namespace
}  // namespace quillon::tests
