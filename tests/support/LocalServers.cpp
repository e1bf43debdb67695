// Starting, waiting for and stopping the local test servers.
#include "support/LocalServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace test_support {
namespace {

// Runs the Python server script as a child process and gives the network tests what they need
// around it. The constructor forks, reads the child's output through a pipe until its ready line,
// and keeps the announced ports; the destructor stops the child. Certificates come from a short
// run of the same script into a temporary folder. The two waiting loops drive a runtime or a bare
// network loop against a real-time deadline, and accepted mails are read back from numbered JSON
// files.
const char* kPython = "/usr/bin/python3";  // Debian's, which has aiosmtpd and cryptography

std::string script() {
  return std::string(SALON_SOURCE_DIR) + "/tests/fixtures/net/net_servers.py";
}

using Clock = std::chrono::steady_clock;

}  // namespace

LocalServer::LocalServer(const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe for the test server");
  std::vector<std::string> argv = {kPython, script()};
  argv.insert(argv.end(), args.begin(), args.end());
  pid_ = fork();
  if (pid_ == 0) {
    // A test run that dies (a crash, a sanitizer abort) takes its servers with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    execv(kPython, cargs.data());
    _exit(127);
  }
  // The parent gives up its write end, so a child that exits early shows up as end of output
  // instead of a wait for the whole deadline.
  close(out[1]);
  // Wait for the READY line (or the end of the output, when the server failed).
  std::string line;
  const auto deadline = Clock::now() + std::chrono::seconds(15);
  bool ready = false;
  while (!ready && Clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // The wait is kept at 1 ms or more because a negative timeout makes poll block without limit,
    // and the deadline can pass just after the loop's check.
    if (poll(&p, 1, static_cast<int>(std::max<long long>(left, 1))) <= 0) break;
    char c;
    if (read(out[0], &c, 1) != 1) break;
    if (c == '\n')
      ready = line.rfind("READY ", 0) == 0;
    else
      line += c;
  }
  close(out[0]);
  if (!ready) {
    // The destructor does not run when a constructor throws, so the child is killed and reaped
    // here.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    throw std::runtime_error("test server " + args.at(0) + " did not get ready: " + line);
  }
  // Skips the six characters of "READY ". For example, "READY smtp=40123 http=40124" stores 40123
  // under smtp and 40124 under http; words without '=' or with a value that is not all digits are
  // passed over.
  std::istringstream words(line.substr(6));
  std::string word;
  while (words >> word) {
    const auto eq = word.find('=');
    if (eq == std::string::npos) continue;
    const std::string value = word.substr(eq + 1);
    if (!value.empty() && std::all_of(value.begin(), value.end(), ::isdigit))
      ports_[word.substr(0, eq)] = std::stoi(value);
  }
}

LocalServer::~LocalServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("salon-net-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

const std::filesystem::path& certificates() {
  static TempDir dir;
  static bool made = false;
  // The flag is set only after the maker got ready, so when it throws, the next call tries again.
  if (!made) {
    LocalServer maker({"certs", dir.path().string()});
    made = true;
  }
  return dir.path();
}

int closedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  // The port stays 0, which lets the system choose a free one; getsockname then reads back which.
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  bind(s, reinterpret_cast<sockaddr*>(&a), len);
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

platform::MailSettings reportMail(int port) {
  platform::MailSettings m;
  m.host = "127.0.0.1";
  m.port = port;
  m.account = "reporter";
  m.password = "s3cret";
  m.from = "reports@salon.test";
  m.to = "crash@salon.test";
  return m;
}

bool runUntil(engine::Runtime& rt, const std::function<bool()>& done, double seconds) {
  auto* net = rt.system<engine::NetworkSystem>();
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the clock, so one that already holds returns true without
  // running a frame.
  while (!done()) {
    if (Clock::now() > deadline) return false;
    if (net) net->loop().waitForActivity(5);
    rt.tick(1.f / 60.f);
  }
  return true;
}

bool pollUntil(platform::NetworkLoop& loop, const std::function<bool()>& done, double seconds) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    loop.waitForActivity(5);
    loop.poll();
  }
  return true;
}

std::vector<ReceivedMail> receivedMails(const std::filesystem::path& maildir) {
  std::vector<ReceivedMail> out;
  // Numbering starts at 1 and the first missing file ends the list, so an empty folder gives no
  // mails.
  for (int n = 1;; ++n) {
    std::ifstream in(maildir / ("mail-" + std::to_string(n) + ".json"));
    if (!in) break;
    const auto doc = nlohmann::json::parse(in);
    ReceivedMail m;
    m.from = doc.at("from").get<std::string>();
    m.to = doc.at("to").get<std::vector<std::string>>();
    if (doc.at("login").is_string()) m.login = doc.at("login").get<std::string>();
    const std::string content = doc.at("content").get<std::string>();
    // The headers keep their last CR LF, and the blank line is dropped. In "Subject: a\r\n\r\nHi"
    // the split is at 10, headers take 12 characters and raw starts at 14.
    const auto split = content.find("\r\n\r\n");
    m.headers = content.substr(0, split + 2);
    m.raw = content.substr(split + 4);
    m.subject = doc.at("subject").get<std::string>();
    std::string body = doc.at("text").get<std::string>();
    std::string lf;
    for (std::size_t i = 0; i < body.size(); ++i) {
      // Only a CR directly before an LF is dropped. "a\r\nb\r\n" becomes "a\nb\n", and then "a\nb"
      // once the single final LF is removed.
      if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') continue;
      lf += body[i];
    }
    if (!lf.empty() && lf.back() == '\n') lf.pop_back();
    m.body = lf;
    out.push_back(std::move(m));
  }
  return out;
}

}  // namespace test_support
