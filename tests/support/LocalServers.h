// Real local servers for the network tests, started from tests/fixtures/net/net_servers.py
// with Debian's Python: a test certificate authority, SMTP with STARTTLS, HTTP and HTTPS.
// Every server listens on 127.0.0.1 on a port the system picks, is waited for by reading its
// "READY" line (no fixed sleeps), and is stopped when its object goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/NetworkSystem.h"
#include "engine/Runtime.h"
#include "platform/MailSender.h"
#include "platform/NetworkLoop.h"

namespace test_support {

// One server process; throws std::runtime_error when it does not get ready in time.
class LocalServer {
 public:
  explicit LocalServer(const std::vector<std::string>& args);
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;
  // The port the server announced under `name` ("smtp", "http", "https").
  int port(const std::string& name) const { return ports_.at(name); }

 private:
  pid_t pid_ = -1;
  std::map<std::string, int> ports_;
};

// The certificates made once for the whole test run: ca.pem, other-ca.pem (an authority that
// signed nothing the servers use), server.pem, server.key.
const std::filesystem::path& certificates();

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A port on 127.0.0.1 where nothing listens (bound, then closed).
int closedPort();

// Report mail to 127.0.0.1 at `port`, with the login the local SMTP server accepts, from
// reports@salon.test to crash@salon.test; no subject, and the system's certificates.
platform::MailSettings reportMail(int port);

// Runs frames of the runtime until `done` holds or `seconds` of real time pass, waiting on
// the network between frames instead of spinning. Returns whether `done` held.
bool runUntil(engine::Runtime& rt, const std::function<bool()>& done, double seconds = 10);
// The same for a bare loop.
bool pollUntil(platform::NetworkLoop& loop, const std::function<bool()>& done, double seconds = 10);

// The mails a server accepted, in order of arrival.
struct ReceivedMail {
  std::string from;
  std::vector<std::string> to;
  std::string login;
  std::string headers;  // as sent, CR LF line ends
  std::string subject;  // decoded
  std::string body;     // decoded, line ends turned back into LF, without the transport's last one
  std::string raw;      // the body as sent, CR LF line ends
};
std::vector<ReceivedMail> receivedMails(const std::filesystem::path& maildir);

}  // namespace test_support
