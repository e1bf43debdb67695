// The network's rules hold whatever libcurl the system has. Each case runs in a process of its
// own (this test program again, with SALON_LIBCURL naming the library to load): a stand-in
// built with the tests that says it is older than 7.85 or refuses options, or no library at
// all. An older library is given the protocols the older way and still refuses a redirect from
// https to http; a rule that cannot be set refuses the transfer with a clear error; a missing
// library is said once, and every transfer fails in its client's own words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MailSender.h"
#include "support/LocalServers.h"
#include "support/RunProgram.h"

namespace {

// In the case's own process: three transfers, each result and every log line printed.
TEST(LibcurlRules, OneCase) {
  if (!std::getenv("SALON_RULES_CASE")) GTEST_SKIP() << "run by LibcurlRules.HoldWithAnyLibrary";
  platform::log::Capture log;
  test_support::LocalServer server({"http", test_support::certificates().string()});
  const std::string https = "https://127.0.0.1:" + std::to_string(server.port("https"));
  platform::NetworkLoop loop;
  platform::HttpOptions o;
  o.caFile = (test_support::certificates() / "ca.pem").string();
  platform::HttpClient http(loop, o);
  std::vector<std::optional<std::string>> results(3);
  auto text = http.getText(https + "/text", [&](platform::HttpText r) {
    results[0] = r.ok() ? "ok " + r.body : r.error;
  });
  auto plain = http.getText(https + "/to-plain", [&](platform::HttpText r) {
    results[1] = r.ok() ? "ok " + r.body : r.error;
  });
  platform::MailSender mail(loop, test_support::reportMail(test_support::closedPort()));
  auto sent = mail.send("body", [&](platform::MailResult r) { results[2] = r.error; });
  ASSERT_TRUE(
      test_support::pollUntil(loop, [&] { return results[0] && results[1] && results[2]; }));
  for (const auto& r : results) std::printf("RESULT %s\n", r->c_str());
  for (const auto& line : log.lines()) std::printf("LOG %s\n", line.text.c_str());
}

TEST(LibcurlRules, HoldWithAnyLibrary) {
  const std::string standIn = SALON_OLD_CURL;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  struct Case {
    const char* name;
    std::string environment;
    std::vector<std::string> results;  // each a start of the result line
    std::vector<std::string> logs;     // lines said exactly once
  };
  const std::string text = "ok {\"Version\": 3";
  const std::string badRedirect =
      "failed: redirected to an address that is not allowed (only http and https, never from "
      "https to http): http://127.0.0.1:";
  const std::string unknown = "(An unknown option was passed in to libcurl)";
  const std::string older =
      "libcurl 7.84.0 is older than 7.85: the protocols a transfer may use are set with its "
      "older options";
  const std::vector<Case> cases = {
      {"the system's libcurl", "", {text, "GET ", "mail not sent to 127.0.0.1:"}, {}},
      {"7.84 without the protocol lists",
       "SALON_LIBCURL=" + standIn,
       {text, "GET ", "mail not sent to 127.0.0.1:"},
       {older}},
      {"7.88 that refuses the protocol lists",
       "SALON_LIBCURL=" + standIn + " OLD_CURL_VERSION=7.88.1",
       {text, "GET ", "mail not sent to 127.0.0.1:"},
       {}},
      // 181 and 182: CURLOPT_PROTOCOLS and CURLOPT_REDIR_PROTOCOLS.
      {"no protocol option at all",
       "SALON_LIBCURL=" + standIn + " OLD_CURL_REFUSES=10318,10319,181,182",
       {"GET https://127.0.0.1:", "GET https://127.0.0.1:",
        "mail not sent: libcurl refused the protocols allowed " + unknown},
       {older}},
      // 64 and 81: CURLOPT_SSL_VERIFYPEER and CURLOPT_SSL_VERIFYHOST.
      {"no certificate check",
       "SALON_LIBCURL=" + standIn + " OLD_CURL_REFUSES=64",
       {"GET https://127.0.0.1:", "GET https://127.0.0.1:",
        "mail not sent: libcurl refused the certificate check " + unknown},
       {older}},
      {"no host check",
       "SALON_LIBCURL=" + standIn + " OLD_CURL_REFUSES=81",
       {"GET https://127.0.0.1:", "GET https://127.0.0.1:",
        "mail not sent: libcurl refused the host name check " + unknown},
       {older}},
      {"no library",
       "SALON_LIBCURL=/nonexistent/libcurl.so.4",
       {"GET https://127.0.0.1:", "GET https://127.0.0.1:",
        "mail not sent: libcurl is not available ("},
       {"libcurl could not be loaded: /nonexistent/libcurl.so.4: cannot open shared object file: "
        "No such file or directory"}},
  };
  // What follows "GET <address> " when the transfer never ran.
  const std::vector<std::pair<std::string, std::string>> refusals = {
      {"no protocol option at all", "failed: libcurl refused the protocols allowed " + unknown},
      {"no certificate check", "failed: libcurl refused the certificate check " + unknown},
      {"no host check", "failed: libcurl refused the host name check " + unknown},
      {"no library", "failed: libcurl is not available (/nonexistent/libcurl.so.4: cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run =
        test_support::runCommand("SALON_RULES_CASE=1 SALON_LOG=off " + c.environment + " " + self +
                                 " --gtest_filter=LibcurlRules.OneCase 2>&1");
    ASSERT_TRUE(test_support::endedCleanly(run));
    std::vector<std::string> results, logs;
    std::size_t at = 0;
    while (at < run.output.size()) {
      const std::size_t end = run.output.find('\n', at);
      const std::string line = run.output.substr(at, end - at);
      if (line.rfind("RESULT ", 0) == 0) results.push_back(line.substr(7));
      if (line.rfind("LOG ", 0) == 0) logs.push_back(line.substr(4));
      at = end == std::string::npos ? run.output.size() : end + 1;
    }
    ASSERT_EQ(results.size(), 3u) << run.output;
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(results[i].rfind(c.results[i], 0), 0u) << i << ": " << results[i];
    std::string refusal;
    for (const auto& [name, text] : refusals)
      if (name == c.name) refusal = text;
    if (refusal.empty()) {
      // The rules held: a redirect from https to http is refused, the plain server unreached.
      EXPECT_NE(results[1].find(badRedirect), std::string::npos) << results[1];
    } else {
      for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NE(results[i].find(" " + refusal), std::string::npos) << results[i];
    }
    for (const auto& line : c.logs)
      EXPECT_EQ(std::count(logs.begin(), logs.end(), line), 1) << line << "\n" << run.output;
    if (c.logs.empty()) {
      for (const auto& line : logs) EXPECT_EQ(line.find("libcurl"), std::string::npos) << line;
    }
  }
}

}  // namespace
