// Frame cost while downloads hang: a local server that takes the connection and never
// answers, so every transfer stays open for the whole run. The frame with hanging downloads
// should cost what an idle frame costs plus the poll, and never wait for the network.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/NetworkSystem.h"
#include "engine/Runtime.h"
#include "platform/HttpClient.h"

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

}  // namespace

BENCHMARK_MAIN();
