// Frame cost while downloads hang: a local server that takes the connection and never
// answers, so every transfer stays open for the whole run. The frame with hanging downloads
// should cost what an idle frame costs plus the poll, and never wait for the network. And the
// longest poll while a compressed document arrives over TLS (run it alone, with
// --benchmark_filter=LongestPoll, for its first run to be the process's first transfer).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/NetworkSystem.h"
#include "engine/Runtime.h"
#include "platform/HttpClient.h"
#include "support/LocalServers.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  float angle = 0;

 protected:
  void Update() override { angle += engine::Time::deltaTime(); }
};

// Listens on 127.0.0.1 and never accepts: the kernel completes each connection, the request
// is sent, and no answer ever comes.
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bind(fd_, reinterpret_cast<sockaddr*>(&a), len);
    listen(fd_, 64);
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~SilentServer() { close(fd_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

engine::Runtime::Options options() {
  engine::Runtime::Options o;
  o.assetsDir = std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "fixtures" / "assets_core";
  return o;
}

// 500 updating behaviours and `range(0)` downloads that hang.
void BM_FrameWhileDownloadsHang(benchmark::State& state) {
  SilentServer server;
  engine::Runtime rt(options());
  for (int i = 0; i < 500; ++i) rt.createObject("o").addComponent<Spinner>();
  platform::HttpOptions o;
  o.totalTimeoutMs = 3'600'000;
  o.connectTimeoutMs = 3'600'000;
  platform::HttpClient http(engine::network(), o);
  std::vector<platform::NetRequest> hanging;
  int answered = 0;
  for (int i = 0; i < state.range(0); ++i)
    hanging.push_back(http.getText(server.url(), [&](platform::HttpText) { ++answered; }));
  rt.runFrames(10);  // connections made and requests sent
  for (auto _ : state) rt.tick(1 / 60.f);
  state.counters["hanging"] = static_cast<double>(engine::network().pending());
  if (answered) state.SkipWithError("a hanging download ended");
}
BENCHMARK(BM_FrameWhileDownloadsHang)->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// The longest single poll while one HTTPS document arrives: a TLS handshake against the
// system's certificate store (with the test authority added to it) and an 8 MB body that
// comes gzip-compressed. The first transfer of the process also loads libcurl. No poll may
// take more than a sliver of a frame.
struct TlsServer {
  TlsServer() : server({"http", test_support::certificates().string()}) {
    // The system's store plus the test authority, so the handshake loads the whole store.
    bundle = test_support::certificates() / "system-and-test.pem";
    std::ofstream out(bundle);
    const std::string test = (test_support::certificates() / "ca.pem").string();
    for (const std::string& file : {std::string("/etc/ssl/certs/ca-certificates.crt"), test}) {
      std::ifstream in(file);
      out << in.rdbuf() << '\n';
    }
  }
  std::string url() const {
    return "https://127.0.0.1:" + std::to_string(server.port("https")) + "/gzip-8mb";
  }
  test_support::LocalServer server;
  std::filesystem::path bundle;
};

TlsServer& tlsServer() {
  static TlsServer s;
  return s;
}

void BM_LongestPollOfACompressedTlsDownload(benchmark::State& state) {
  TlsServer& server = tlsServer();
  using Clock = std::chrono::steady_clock;
  double longest = 0, longestStart = 0;
  std::size_t polls = 0;
  for (auto _ : state) {
    platform::NetworkLoop loop;
    platform::HttpOptions o;
    o.caFile = server.bundle.string();
    platform::HttpClient http(loop, o);
    std::optional<platform::HttpText> result;
    // Starting a transfer is game-thread work too (the old loop loaded libcurl in it).
    const auto started = Clock::now();
    auto request = http.getText(server.url(), [&](platform::HttpText r) { result = std::move(r); });
    longestStart = std::max(
        longestStart, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!result && Clock::now() < deadline) {
      const auto start = Clock::now();
      loop.poll();
      longest = std::max(longest,
                         std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      ++polls;
      if (!result) loop.waitForActivity(5);
    }
    if (!result || !result->ok() || result->body.size() != 8'000'000 - 8'000'000 % 6) {
      state.SkipWithError(result ? result->error.c_str() : "no answer");
      return;
    }
  }
  state.counters["longest_poll_ms"] = longest;
  state.counters["longest_start_ms"] = longestStart;
  state.counters["polls"] = double(polls) / double(state.iterations());
}
// The first run is the process's first transfer (libcurl loads then); the second, later ones.
BENCHMARK(BM_LongestPollOfACompressedTlsDownload)
    ->Name("BM_LongestPollOfACompressedTlsDownload/first")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestPollOfACompressedTlsDownload)
    ->Name("BM_LongestPollOfACompressedTlsDownload/later")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
