#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <thread>

#include "trial.h"

namespace quillon::torture {
namespace {

/// Listens on the address that curl would connect to if it ignored its proxy. Closes every
/// connection at once.
class DirectListener {
 public:
  DirectListener() {
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    auto* const anyAddress = reinterpret_cast<sockaddr*>(&address);
    const bool listens = ::bind(socket_, anyAddress, length) == 0 && ::listen(socket_, 16) == 0 &&
                         ::getsockname(socket_, anyAddress, &length) == 0;
    if (!listens) std::abort();
    port_ = std::to_string(ntohs(address.sin_port));
    server_ = std::thread([this] {
      for (int taken = 0; (taken = ::accept(socket_, nullptr, nullptr)) >= 0; ::close(taken)) {
        ++connections_;
      }
    });
  }
  DirectListener(const DirectListener&) = delete;
  DirectListener& operator=(const DirectListener&) = delete;
  ~DirectListener() {
    ::shutdown(socket_, SHUT_RDWR);
    server_.join();
    ::close(socket_);
  }

  [[nodiscard]] const std::string& port() const { return port_; }
  /// The number of connections since the last call.
  [[nodiscard]] int takeConnections() { return connections_.exchange(0); }

 private:
  int socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  std::string port_;
  std::atomic<int> connections_ = 0;
  std::thread server_;
};

/// Tries one proxy setting after the other.
class Sweep {
 public:
  explicit Sweep(Tally tally) : tally_(std::move(tally)) {}

  /// Runs a discovery with this setting, given as JSON. It must fail without a direct connection.
  void attempt(const std::string& proxy, const Strings& environment) {
    const int connections = launch(proxy, environment);
    Strings wrong;
    if (connections > 0) wrong.emplace_back("a connection without the proxy");
    if (status_ != 42) wrong.push_back("exit status " + std::to_string(status_));
    tally_.add(proxy + (environment.empty() ? "" : " with " + environment.front()), wrong);
  }

  [[nodiscard]] int finish() {
    const bool seesConnections = launch("", {}) > 0;
    tally_.add("no proxy", seesConnections ? Strings() : Strings{"the listener sees nothing"});
    return tally_.finish();
  }

  /// An environment entry that sets the listener as the proxy.
  [[nodiscard]] std::string listenerProxy(const std::string& variable) const {
    return variable + "=http://127.0.0.1:" + listener_.port();
  }

 private:
  /// Launches and returns the number of connections that did not go through the proxy.
  int launch(const std::string& proxy, const Strings& environment) {
    Trial trial("PROXY");
    const Path home = trial.launch.home.path();
    trial.launch.home.write(
        ".curlrc", "max-time = 2\nconnect-to = \"::127.0.0.1:" + listener_.port() + "\"\n");
    trial.launch.profile.write("command-line.json",
                               R"({"webrtc-no-leak":true,"proxy-server":")" + proxy + "\"}");
    Strings& all = trial.launch.environment;
    all.insert(all.end(), {"CURL_HOME=" + home.native(), std::string("LD_PRELOAD=") + FAULT_SHIM});
    all.insert(all.end(), environment.begin(), environment.end());
    status_ = trial.run();
    return listener_.takeConnections();
  }

  DirectListener listener_;
  Tally tally_;
  int status_ = 0;
};

/// Positions for a code, "*", in a setting whose proxy accepts no connection.
constexpr std::array<const char*, 8> places{
    "socks5://us*er:pass@127.0.0.1:1",
    "socks5://user:pa*ss@127.0.0.1:1",
    "socks5:///user:pass*@127.0.0.1:1",
    "socks5://user:pass@127.0*.0.1:1",
    "socks5://[::1*]:1",
    "socks5://127.0.0.1:1*",
    "socks5://127.0.0.1:1/*",
    "socks5://localhost/*",
};
constexpr std::size_t loginPlaces = 3;

std::string placed(const std::string& place, const char* format, int code) {
  std::array<char, 8> text{};
  (void)std::snprintf(text.data(), text.size(), format, code);
  return std::string(place).replace(place.find('*'), 1, text.data());
}

}  // namespace

int runProxies(bool everyPlace, Tally tally) {
  Sweep sweep(std::move(tally));
  constexpr int allCodes = 256;
  constexpr int controlCharacters = 32;
  const int codes = everyPlace ? allCodes : controlCharacters;
  std::vector<Strings> environments{{}};
  if (everyPlace) {
    environments.push_back({"no_proxy=*", "NO_PROXY=*"});
    environments.push_back({sweep.listenerProxy("ALL_PROXY"), sweep.listenerProxy("https_proxy")});
  }
  for (std::size_t i = 0; i < (everyPlace ? places.size() : loginPlaces); ++i) {
    for (int code = 0; code < codes; ++code) {
      for (const Strings& environment : environments) {
        sweep.attempt(placed(places.at(i), "%%%02x", code), environment);
      }
      if (!everyPlace) continue;
      sweep.attempt(placed(places.at(i), "%%%02X", code), {});
      sweep.attempt(placed(places.at(i), "\\u%04x", code), {});
    }
  }
  return sweep.finish();
}

}  // namespace quillon::torture
