#include "launch_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>

namespace quillon::tests {
namespace {

using Texts = std::vector<std::string>;

/// The pattern with each "%" replaced by the next value.
std::string filled(std::string pattern, const Texts& values) {
  std::size_t place = 0;
  for (const std::string& value : values) {
    place = pattern.find('%', place);
    pattern.replace(place, 1, value);
    place += value.size();
  }
  return pattern;
}

/// The result file from "status" to "provider", and the members that a blocked launch adds.
std::string result(const Texts& values, const std::string& errorCode = "",
                   const std::string& message = "") {
  Texts all = values;
  all.insert(all.end(), {errorCode, message});
  return filled(
      R"({"schema":1,"ts":"T","status":"%","ip":"%","timezone":"%","country_code":"%","lat":"%",)"
      R"("lng":"%","lang":"%","accept_lang":"%","elapsed_ms":%,"provider":"%","error_code":"%",)"
      R"("message":"%","launcher_version":"0.30.0-mac"})"
      "\n",
      all);
}

/// The discovered address, time zone and country, the milliseconds and the provider.
std::string blocked(const Texts& found, const std::string& elapsed, const std::string& provider) {
  return result({"blocked", found[0], found[1], found[2], "", "", "", "", elapsed, provider},
                "PROXY_BLOCKED", "see .quillon-launcher-error.json for details");
}

/// Code, message, proxy, URL, curl's exit status as a member, milliseconds.
std::string error(const Texts& values) {
  return filled(
      R"({"schema":1,"ts":"T","step":"discover_proxy_ip","error_code":"%","message":"%",)"
      R"("proxy":"%","discovery_url":"%",%"elapsed_ms":%,"launcher_version":"0.30.0-mac"})"
      "\n",
      values);
}

const std::string geoip = "https://geoip.quillon.example/geoip?format=json";
const std::string myip = "https://myip.quillon.example/myip";
const std::string passthrough = result({"passthrough", "", "", "", "", "", "", "", "0", ""});
const std::string proxy = R"("proxy-server":"PROXY",)";
const std::string machine = R"("device-memory":1,"hardware-concurrency":1,"speech-voices":1,)";
const std::string everything =
    R"("auto-geo":true,"auto-lang":true,"auto-timezone":true,"webrtc-no-leak":true)";
const std::string address = R"("webrtc-no-leak":true)";
const std::string zone = R"("auto-timezone":true)";
const std::string jsonReply =
    R"({"ip":"203.0.113.7","country_code":"de","timezone":"Europe/Berlin","latitude":52.52,
        "longitude":13.405})";

const Texts webgl{"--webgl-vendor=Google Inc. (Intel Inc.)",
                  "--webgl-renderer=ANGLE (Intel Inc., ANGLE Metal Renderer: Intel(R) Iris(TM) "
                  "Plus Graphics 655, Unspecified Version)",
                  "--webgl-max-texture-size=16384"};
const Texts ofMachine{"--device-memory=16", "--hardware-concurrency=8",
                      "--speech-voices-preset=stock-chrome-mac", "chrome://version"};
const std::string tooLong(2000000, 'x');  // The limit on a Mac is a million bytes.

const std::string start =
    "0 ✓ PROXY\n(120 ms)\n1 ⏳ contacting geoip.quillon.example via SOCKS5…\nask " + geoip + "\n";
const std::string again = "1 ⏳ primary failed — trying myip.quillon.example…\nask " + myip + "\n";

std::string end(const std::string& found, const std::string& derived) {
  return "1 " + found + "\n(180 ms)\n2 ✓ " + derived + "\n(120 ms)\n3 ✓ \n(80 ms)\n";
}

std::string blockedEnd(const std::string& code) {
  return "1 × BLOCKED: " + code +
         "\n(2500 ms)\n2 × skipped — engine launch blocked\n(120 ms)\n3 × aborted (exit 42)\n"
         "(80 ms)\n";
}

/// Blocked by the attempt at the primary endpoint. `found` contains the values of its reply.
LaunchRow blockedBy(const std::string& name, const CurlEnd& attempt, const std::string& code,
                    const std::string& message, const Texts& found = {"", "", ""},
                    const std::string& proxyServer = "PROXY") {
  const std::string status = R"("curl_exit_code":)" + std::to_string(attempt.status) + ",";
  const std::string elapsed = std::to_string(attempt.milliseconds);
  return {.name = "blocked by " + name,
          .overlay = R"("proxy-server":")" + proxyServer + "\"," + everything +
                     R"(,"start-page":"x","granular-storage-reset":{"all":true})",
          .attempts = {attempt},
          .shown = replaced(start, "PROXY", proxyServer) + blockedEnd(code),
          .result = blocked(found, elapsed, "quillon"),
          .error =
              error({code, message, proxyServer, geoip, attempt.status < 0 ? "" : status, elapsed}),
          .status = 42};
}

LaunchRow blockedByExit(int status, const std::string& code) {
  const std::string exit = "exit " + std::to_string(status);
  return blockedBy(exit, {status, 312, "203.0.113.7"}, code,
                   "curl " + exit + " against " + geoip + " via PROXY after 312 ms");
}

/// The user closes the window in a pause. Existing reports and items are not modified.
LaunchRow closed(const std::string& name, LaunchRow row, int pause, const std::string& shown) {
  row.name = "closed " + name;
  row.closedInPause = pause;
  row.shown = shown;
  row.result = "old";
  row.switches.clear();
  row.removed = "";
  row.status = 0;
  return row;
}

/// A launch without a window whose engine cannot be started.
LaunchRow notStarted(const std::string& name, const std::string& overlay, const std::string& engine,
                     const std::string& errors) {
  return {.name = name,
          .overlay = overlay,
          .result = passthrough,
          .removed = overlay.empty() ? "" : "Default/Last Tabs",
          .status = 1,
          .errors = errors,
          .engine = engine};
}

// NOLINTNEXTLINE(readability-function-size): rows of data.
std::vector<LaunchRow> makeTable() {
  const std::string allRemoved =
      "Default/Last Tabs,Default/Cookies,Default/Local Storage,ShaderCache";
  const LaunchRow ok{
      .name = "ok",
      .overlay = proxy + machine + everything +
                 R"(,"close-previous-tabs":1,"granular-storage-reset":{"all":true})",
      .attempts = {{0, 312, jsonReply}},
      .shown = start + end("✓ 203.0.113.7",
                           "ip=203.0.113.7 tz=Europe/Berlin lang=de-DE lat=52.52 lng=13.405"),
      .result = result({"ok", "203.0.113.7", "Europe/Berlin", "de", "52.52", "13.405", "de-DE",
                        "de-DE,de;q=0.9,en;q=0.8", "312", "quillon"}),
      .error = "",
      .switches = {"--webrtc-fake-public-ip=203.0.113.7",
                   "--force-webrtc-ip-handling-policy=default", "--timezone-override=Europe/Berlin",
                   "--lang=de-DE", "--accept-language=de-DE,de;q=0.9,en;q=0.8", "--geo-lat=52.52",
                   "--geo-lng=13.405", "--geo-accuracy=100", "chrome://version"},
      .removed = allRemoved};
  return {
      {.name = "passthrough",
       .overlay = machine + R"("start-page":"https://a b/","cdp-tcp-port":9222,
                  "webrtc-no-leak":true,"webrtc-fake-public-ip":"","webgl-profile":"mac-intel-iris",
                  "granular-storage-reset":{"shader_cache":1}, "proxy-server":"PROXY")",
       .result = passthrough,
       .switches = {webgl[0], webgl[1], webgl[2], "https://a b/"},
       .port = "9222",
       .removed = "Default/Last Tabs,ShaderCache"},
      {.name = "passthrough without an overlay", .result = passthrough, .switches = ofMachine},
      ok,
      {.name = "ok with parts given",
       .overlay = proxy + machine + everything +
                  R"(,"webrtc-fake-public-ip":0,"geo-lat":"","lang":null,"timezone-override":false,
                  "webgl-profile":"mac-intel-iris","start-page":"about:blank","cdp-tcp-port":"1")",
       .attempts = {{0, 312, jsonReply}},
       .shown = start + end("✓ 203.0.113.7", "lng=13.405"),
       .result = result({"ok", "203.0.113.7", "Europe/Berlin", "de", "", "13.405", "",
                         "de-DE,de;q=0.9,en;q=0.8", "312", "quillon"}),
       .error = "",
       .switches = {webgl[0], webgl[1], webgl[2], "--force-webrtc-ip-handling-policy=default",
                    "--accept-language=de-DE,de;q=0.9,en;q=0.8", "--geo-lng=13.405", "about:blank"},
       .port = "1",
       .removed = "Default/Last Tabs"},
      {.name = "ok by the fallback endpoint",
       .overlay = proxy + machine + address,
       .attempts = {{0, 312, "<html>no</html> this page is longer than any address is"},
                    {0, 5, "\n 198.51.100.9 \r\nmore"}},
       .shown = start + again + end("✓ 198.51.100.9", "ip=198.51.100.9"),
       .result =
           result({"ok", "198.51.100.9", "", "", "", "", "", "", "317", "myip.quillon.example"}),
       .error = "",
       .switches = {"--webrtc-fake-public-ip=198.51.100.9",
                    "--force-webrtc-ip-handling-policy=default", "chrome://version"}},
      {.name = "ok with nothing to derive, without a proxy",
       .overlay = zone,
       .attempts = {{0, 312, "203.0.113.7"}},
       .shown = "0 ✓ \n(120 ms)\n1 ⏳ contacting geoip.quillon.example directly…\nask " + geoip +
                "\n" + end("✓ 203.0.113.7", "none (passthrough)"),
       .result = result({"ok", "203.0.113.7", "", "", "", "", "", "", "312", "quillon"}),
       .error = "",
       .switches = ofMachine},
      {.name = "warned",
       .overlay = proxy + machine + everything +
                  R"(,"on-proxy-fail":"fallback","granular-storage-reset":{"local_storage":true})",
       .attempts = {{28, 312, ""}},
       .shown = start + end("× WARN: PROXY_TIMEOUT — chrome will fall back", "none (passthrough)"),
       .result = result({"ok", "", "", "", "", "", "", "", "312", "quillon"}),
       .error = error({"PROXY_TIMEOUT", "curl exit 28 against " + geoip + " via PROXY after 312 ms",
                       "PROXY", geoip, R"("curl_exit_code":28,)", "312"}),
       .switches = {"--force-webrtc-ip-handling-policy=default", "chrome://version"},
       .removed = "Default/Local Storage"},
      {.name = "blocked at both endpoints",
       .overlay = proxy + address,
       .attempts = {{28, 312, ""}, {7, 5, ""}},
       .shown = start + again + blockedEnd("PROXY_UNREACHABLE"),
       .result = blocked({"", "", ""}, "317", "myip.quillon.example"),
       .error = error({"PROXY_UNREACHABLE", "curl exit 7 against " + myip + " via PROXY after 5 ms",
                       "PROXY", myip, R"("curl_exit_code":7,)", "317"}),
       .status = 42},
      blockedByExit(7, "PROXY_UNREACHABLE"),
      blockedByExit(28, "PROXY_TIMEOUT"),
      blockedByExit(56, "PROXY_AUTH_FAILED"),
      blockedByExit(67, "PROXY_AUTH_FAILED"),
      blockedByExit(97, "INTERNAL"),
      blockedBy("a reply that is not UTF-8", {0, 5, "\x7F\xFF"}, "DISCOVERY_HTTP_ERROR",
                "curl exit 0 but response not UTF-8"),
      blockedBy("a page", {0, 5, "<p>\"" + std::string(90, 'e')}, "DISCOVERY_HTTP_ERROR",
                R"(curl exit 0 but no usable IP in response — got 94 bytes, head: \"<p>\")" +
                    std::string(76, 'e') + R"(\")",
                {"<p>\\\"" + std::string(90, 'e'), "", ""}),
      blockedBy(
          "a reply without an address",
          {0, 5, R"({"ip":"1.1.1","country_code":"de","timezone":"Z","latitude":1})"},
          "DISCOVERY_HTTP_ERROR",
          R"(curl exit 0 but no usable IP in response — got 62 bytes, head: \"{\"ip\":\"1.1.1\",)"
          R"(\"country_code\":\"de\",\"timezone\":\"Z\",\"latitude\":1}\")",
          {"1.1.1", "Z", "de"}),
      blockedBy("another scheme", {-1, 0, ""}, "INTERNAL",
                "proxy-server is not socks5://… — launcher only handles socks5:// or empty",
                {"", "", ""}, "http://127.0.0.1:1"),
      blockedBy("a login that curl would drop", {-1, 0, ""}, "INTERNAL",
                "proxy-server has a control character (%00 to %1f) in its user name or password — "
                "curl would connect without the proxy",
                {"", "", ""}, "socks5://user:pass%0a@127.0.0.1:9"),
      blockedBy("a missing curl", {-1, 0, ""}, "CURL_NOT_FOUND",
                "/usr/bin/curl missing — macOS always ships it; environment is broken",
                {"", "", ""}, "socks5://h:1"),
      closed("in the first pause", ok, 1, "0 ✓ PROXY\n(120 ms)\n"),
      closed("in the second pause", ok, 2, start + "1 ✓ 203.0.113.7\n(180 ms)\n"),
      closed("while it says why", blockedByExit(7, "PROXY_UNREACHABLE"), 2,
             start + "1 × BLOCKED: PROXY_UNREACHABLE\n(2500 ms)\n"),
      notStarted("engine missing", "", "/missing/engine",
                 "Engine binary not found:\n/missing/engine"),
      notStarted("engine that is a folder", "", "/tmp", "Engine binary not found:\n/tmp"),
      notStarted("engine that is no program", "", "no program",
                 "Engine spawn failed: posix_spawn failed (errno 8): Exec format error"),
      {.name = "time zone too long",
       .overlay = proxy + zone,
       .attempts = {{0, 312, R"({"ip":"203.0.113.7","timezone":")" + tooLong + "\"}"}},
       .shown = start + end("✓ 203.0.113.7", "tz=" + tooLong),
       .result = result({"ok", "203.0.113.7", tooLong, "", "", "", "", "", "312", "quillon"}),
       .error = "",
       .status = 1,
       .errors = "Engine spawn failed: posix_spawn failed (errno 7): Argument list too long"},
      notStarted("start page too long", R"("start-page":")" + tooLong + "\"", "",
                 "Engine spawn failed: posix_spawn failed (errno 7): Argument list too long"),
  };
}

/// One item of each kind that is removed, and one that is not.
constexpr std::array<const char*, 5> profileItems{"Default/Last Tabs", "Default/Cookies",
                                                  "Default/Local Storage", "ShaderCache",
                                                  "Default/Bookmarks"};

}  // namespace

std::string replaced(std::string text, const std::string& part, const std::string& by) {
  for (std::size_t place = 0; (place = text.find(part, place)) != std::string::npos;) {
    text.replace(place, part.size(), by);
    place += by.size();
  }
  return text;
}

const std::vector<LaunchRow>& launchTable() {
  static const std::vector<LaunchRow> table = makeTable();
  return table;
}

const LaunchRow& rowOf(const std::string& name) {
  const auto row = std::find_if(launchTable().begin(), launchTable().end(),
                                [&](const LaunchRow& each) { return each.name == name; });
  if (row == launchTable().end()) throw std::invalid_argument("no row " + name);
  return *row;
}

TableLaunch::TableLaunch(const LaunchRow& row, const std::string& proxyServer)
    : Launch("{" + replaced(row.overlay, "PROXY", proxyServer) + "}"),
      row_(row),
      proxy_(proxyServer) {
  arguments.insert(arguments.begin(), {"--a b", "\xFF\xFE", ""});
  arguments.push_back("--user-data-dir=/second");
  if (!row.engine.empty()) engine = row.engine;
  if (engine == "no program") {
    home.write("engine", engine);
    engine = home.path() / "engine";
    std::filesystem::permissions(engine, std::filesystem::perms::owner_all);
  }
  profile.write(resultFile(), "old");
  profile.write(errorFile(), "stale");
  for (const char* item : profileItems) profile.write(Path(item) / "file", item);
}

void TableLaunch::expect(const Outcome& outcome, bool timesAreExact) const {
  SCOPED_TRACE(row_.name);
  const auto timed = [&](const std::string& text) {
    static const std::regex times("(\"elapsed_ms\":|after )[0-9]+");
    return timesAreExact ? text : std::regex_replace(text, times, "$1N");
  };
  EXPECT_EQ(row_.status, outcome.status);
  EXPECT_EQ(row_.errors.empty() ? "" : "[quillon-launcher] " + row_.errors + "\n", outcome.errors);
  EXPECT_EQ(timed(row_.result), timed(masked(contentOf(resultFile()))));
  EXPECT_EQ(timed(row_.error), timed(masked(contentOf(errorFile()))));
  EXPECT_EQ(row_.removed, missingItems());
  EXPECT_EQ(commandLine(), outcome.engine.contains('A') ? outcome.engine.at('A') : Texts());
}

Texts TableLaunch::commandLine() const {
  if (row_.switches.empty()) return {};
  Texts all{engine};
  const auto append = [&](const Texts& more) { all.insert(all.end(), more.begin(), more.end()); };
  append(arguments);
  append(row_.switches);
  append({"--hide-crash-restore-bubble",
          "--disable-features=PasswordManagerOnboarding,AutofillEnableAccountWalletStorage",
          "--disable-save-password-bubble"});
  if (row_.port.empty()) return all;
  append({"--remote-debugging-port=" + row_.port, "--remote-debugging-address=127.0.0.1"});
  return all;
}

std::string TableLaunch::masked(std::string text) const {
  static const std::regex stamp(R"("ts":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ")");
  text = std::regex_replace(text, stamp, R"("ts":"T")");
  return proxy_.empty() ? text : replaced(text, proxy_, "PROXY");
}

std::string TableLaunch::missingItems() const {
  std::string missing;
  for (const char* item : profileItems) {
    if (!profile.has(item)) missing.append(missing.empty() ? "" : ",").append(item);
  }
  return missing;
}

}  // namespace quillon::tests
