// Plain-text mail over SMTP for the exception reports. The connection must be upgraded with
// STARTTLS before anything else is said: a server that does not offer it gets no login and
// no mail. The server's certificate and name are verified by the standard rules. The account,
// password, sender, recipient and subject come from the settings; the password is never put
// into a log or an error text. Results arrive through NetworkLoop::poll, on the game thread,
// in a later frame.
#pragma once

#include <functional>
#include <string>

#include "platform/NetworkLoop.h"

namespace platform {

class Settings;

struct MailSettings {
  std::string host;
  int port = 587;
  std::string account;
  std::string password;
  std::string from;
  std::string to;
  std::string subject;
  // Certificate authorities to trust instead of the system's (a test authority); empty: the
  // system's store.
  std::string caFile;
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 30'000;

  // From the "mail" settings: host, port, account, password, from, to, subject (the app's
  // title when empty), ca_file.
  static MailSettings fromSettings(const Settings& settings);
  // Whether mail can be sent at all: every value but the subject and the authorities set.
  bool complete() const;
  // The names of the settings that are empty, for the log ("mail.password, mail.to").
  std::string missing() const;
};

struct MailResult {
  std::string error;  // empty when the server accepted the mail
  bool ok() const { return error.empty(); }
};

class MailSender {
 public:
  MailSender(NetworkLoop& loop, MailSettings settings);

  // Sends `body` as one plain-text mail. Incomplete settings, a header value with a line
  // break in it, or a sender or recipient that is not one plain address end in an error
  // without any connection.
  NetRequest send(std::string body, std::function<void(MailResult)> done);

  const MailSettings& settings() const { return settings_; }

  // The message as it goes to the server: headers, a blank line, the body, every line ending
  // in CR LF. Public for tests.
  static std::string message(const MailSettings& settings, const std::string& body);

 private:
  NetworkLoop& loop_;
  MailSettings settings_;
};

}  // namespace platform
