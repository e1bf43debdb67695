// Texts that come from outside the game (an address, a server's answer) are escaped before
// they reach the log, so that a line break in one cannot forge a line of the game's own.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "support/LocalServers.h"

TEST(LogEscaping, TextsFromOutsideCannotStartALineOfTheirOwn) {
  struct Case {
    std::string text, escaped;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {"one\ntwo", "one\\ntwo"},
      {"one\r\n[12:00:00.000] [error] forged", "one\\r\\n[12:00:00.000] [error] forged"},
      {"tab\tand back\\slash", "tab\\tand back\\\\slash"},
      {std::string("nul\0bell\a", 9) + "\x1b[31m\x7f", "nul\\x00bell\\x07\\x1b[31m\\x7f"},
      {"caf\xC3\xA9 stays", "caf\xC3\xA9 stays"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::log::escaped(c.text), c.escaped);

  // An address with a line break, refused or failed, ends in one line that names it escaped.
  const std::string port = std::to_string(test_support::closedPort());
  const std::string forged = "\r\n[12:00:00.000] [error] forged";
  platform::NetworkLoop loop;
  platform::HttpClient client(loop);
  for (const std::string& url :
       {"ftp://127.0.0.1/" + forged, "http://127.0.0.1:" + port + "/" + forged}) {
    std::optional<platform::HttpText> result;
    auto request = client.getText(url, [&](platform::HttpText r) { result = std::move(r); });
    ASSERT_TRUE(test_support::pollUntil(loop, [&] { return result.has_value(); }));
    EXPECT_EQ(result->error.find_first_of("\r\n"), std::string::npos) << result->error;
    EXPECT_NE(result->error.find(platform::log::escaped(url)), std::string::npos) << result->error;
  }
}
