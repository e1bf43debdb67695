// Mail settings that could change what is said to the server are refused before any
// connection, each with its own error, in a later poll like every other result. Any report is
// deliverable: lines of any length and a subject in any script reach a real server (which
// refuses a line of more than 998 characters) and read back as they were written.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/MailSender.h"
#include "support/LocalServers.h"

// Tests the mail sender from three sides: settings it must refuse, the message text it builds, and
// delivery to a local SMTP server whose received mails are read back. In the first and last tests
// each case alters a copy of good settings, builds a sender on a shared NetworkLoop and starts a
// send whose callback fills an optional. Results arrive through polling the loop, so an empty
// optional means the answer is still due. The request that send returns is kept in a local until
// the result has been checked.
TEST(MailSettingsRefused, BeforeAnyConnection) {
  // The port comes from closedPort(), so settings that slipped past the check would end in a
  // connection error instead of the text each case expects.
  platform::MailSettings good = test_support::reportMail(test_support::closedPort());
  good.subject = "Salon";
  struct Case {
    const char* name;
    // The lambdas below capture nothing, so each generic one converts to this plain function
    // pointer.
    void (*spoil)(platform::MailSettings&);
    std::string error;
  };
  const std::vector<Case> cases = {
      {"no password", [](auto& m) { m.password.clear(); },
       "mail not sent: the mail settings are incomplete (mail.password)"},
      {"nothing set", [](auto& m) { m = platform::MailSettings{}; },
       "mail not sent: the mail settings are incomplete (mail.host, mail.account, mail.password, "
       "mail.from, mail.to)"},
      {"header in the subject", [](auto& m) { m.subject = "Salon\r\nBcc: all@example.com"; },
       "mail not sent: a mail setting holds a line break"},
      {"second recipient", [](auto& m) { m.to = "crash@salon.test>, <all@example.com"; },
       "mail not sent: the sender and recipient must each be one plain address"},
      {"not an address", [](auto& m) { m.from = "reports"; },
       "mail not sent: the sender and recipient must each be one plain address"},
  };
  platform::NetworkLoop loop;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::MailSettings settings = good;
    c.spoil(settings);
    platform::MailSender sender(loop, settings);
    std::optional<platform::MailResult> result;
    auto request = sender.send("body", [&](platform::MailResult r) { result = r; });
    // Checked before the first poll: a callback run from inside send() would already have filled
    // the result.
    EXPECT_FALSE(result);
    loop.poll();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, c.error);
  }
}

TEST(MailMessage, HeadersThenTheBodyWithCrLfLineEnds) {
  platform::MailSettings m;
  m.from = "reports@salon.test";
  m.to = "crash@salon.test";
  m.subject = "Salon";
  // The body holds a lone LF, a CRLF and a lone CR; each must become one CRLF, and the existing
  // pair must not turn into two line ends.
  const std::string text = platform::MailSender::message(m, "one\ntwo\r\nthree\rfour");
  const auto split = text.find("\r\n\r\n");
  ASSERT_NE(split, std::string::npos);
  EXPECT_EQ(text.substr(split + 4), "one\r\ntwo\r\nthree\r\nfour");
  // The search covers split + 2 characters, which keeps the CRLF of the last header, so that
  // header matches with its line end too.
  for (const char* header : {"From: <reports@salon.test>\r\n", "To: <crash@salon.test>\r\n",
                             "Subject: Salon\r\n", "MIME-Version: 1.0\r\n"})
    EXPECT_NE(text.substr(0, split + 2).find(header), std::string::npos) << header;
}

TEST(MailDelivery, AnyReportReachesTheServerAndReadsBackAsWritten) {
  test_support::TempDir maildir;
  test_support::LocalServer server(
      {"smtp", test_support::certificates().string(), maildir.path().string()});
  platform::MailSettings m = test_support::reportMail(server.port("smtp"));
  // The server uses a test certificate, so the client has to be told which authority signed it.
  m.caFile = (test_support::certificates() / "ca.pem").string();
  struct Case {
    const char* name;
    std::string subject, body;
  };
  // In SMTP a line holding a single dot ends the message, so lines that begin with dots must be
  // protected on the way and come back unchanged.
  std::string dots = ".\n..\n. starts a line\n";
  const std::vector<Case> cases = {
      {"a line of 10,000 characters", "Salon", std::string(9'000, 'x') + std::string(1'000, '=')},
      {"a subject in other scripts", "Salón — サロン 💇 " + std::string(80, 'e'), "short"},
      {"bytes that mean something to the encoding", "Salon",
       "= at the start\ntrailing blank \ntrailing tab\t\n" + dots + "caf\xC3\xA9 \xF0\x9F\x92\x87"},
      {"a long line of many-byte characters", "Salon",
       [] {
         // 3,000 characters of three bytes each make one line of 9,000 bytes, so a break put into
         // it may fall inside a character and must vanish again on reading.
         std::string s;
         for (int i = 0; i < 3000; ++i) s += "\xE3\x82\xB5";  // サ
         return s;
       }()},
  };
  platform::NetworkLoop loop;
  int sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::MailSettings settings = m;
    settings.subject = c.subject;
    platform::MailSender sender(loop, settings);
    std::optional<platform::MailResult> result;
    auto request = sender.send(c.body, [&](platform::MailResult r) { result = r; });
    ASSERT_TRUE(test_support::pollUntil(loop, [&] { return result.has_value(); }));
    EXPECT_EQ(result->error, "");
    const auto mails = test_support::receivedMails(maildir.path());
    // The folder is shared by the cases, so the count has to grow by exactly one per case; a lost
    // or doubled mail fails here.
    ASSERT_EQ(mails.size(), std::size_t(++sent));
    EXPECT_EQ(mails.back().subject, c.subject);
    EXPECT_EQ(mails.back().body, c.body);
    // Every line as sent stays within the 78 characters mail readers expect.
    std::size_t start = 0;
    const std::string& raw = mails.back().raw;
    while (start < raw.size()) {
      // A last line without CRLF gives npos, which min turns into the end of the text; start then
      // moves past the end and the loop stops.
      const std::size_t end = std::min(raw.find("\r\n", start), raw.size());
      EXPECT_LE(end - start, 76u) << raw.substr(start, 80);
      start = end + 2;
    }
    // Walks a folded header: when the line after a CRLF begins with a space it continues the
    // subject and is measured too, otherwise the loop ends.
    for (std::size_t at = mails.back().headers.find("Subject:"); at != std::string::npos;) {
      const std::size_t end = mails.back().headers.find("\r\n", at);
      EXPECT_LE(end - at, 78u);
      at = mails.back().headers.compare(end + 2, 1, " ") == 0 ? end + 2 : std::string::npos;
    }
  }
}
