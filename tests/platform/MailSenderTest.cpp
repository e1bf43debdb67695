// Mail settings that could change what is said to the server are refused before any
// connection, each with its own error, in a later poll like every other result.
#include <gtest/gtest.h>

#include <optional>

#include "platform/MailSender.h"
#include "support/LocalServers.h"

TEST(MailSettingsRefused, BeforeAnyConnection) {
  platform::MailSettings good;
  good.host = "127.0.0.1";
  good.port = test_support::closedPort();
  good.account = "reporter";
  good.password = "s3cret";
  good.from = "reports@salon.test";
  good.to = "crash@salon.test";
  good.subject = "Salon";
  struct Case {
    const char* name;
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
  const std::string text = platform::MailSender::message(m, "one\ntwo\r\nthree\rfour");
  const auto split = text.find("\r\n\r\n");
  ASSERT_NE(split, std::string::npos);
  EXPECT_EQ(text.substr(split + 4), "one\r\ntwo\r\nthree\r\nfour");
  for (const char* header : {"From: <reports@salon.test>\r\n", "To: <crash@salon.test>\r\n",
                             "Subject: Salon\r\n", "MIME-Version: 1.0\r\n"})
    EXPECT_NE(text.substr(0, split + 2).find(header), std::string::npos) << header;
}
