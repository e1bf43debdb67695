// SMTP with required STARTTLS on the network loop.
#include "platform/MailSender.h"

#include <curl/curl.h>
#include <spdlog/fmt/fmt.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>

#include "platform/CurlErrors.h"
#include "platform/Settings.h"

namespace platform {
namespace {

// Turns settings and a body into one SMTP mail and hands it to the network loop as a transfer. The
// transfer checks the settings, builds the whole message and configures a curl handle in its
// constructor; a failed check leaves a refusal text instead of a handle. Curl then pulls the
// message through a read callback while the loop is polled. In the end the transfer turns curl's
// code, or the refusal, into a MailResult for the caller's callback.
bool hasLineBreak(const std::string& s) {
  return s.find_first_of("\r\n") != std::string::npos;
}

// Uses UTC so that the offset can be fixed text: 14:05 in a zone two hours ahead is written as
// 12:05 with +0000.
std::string dateHeader() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &utc);
  return text;
}

// Joins 16 random hex digits, the clock's tick count and the sender's domain, so that two mails
// sent close together still differ. The "localhost" case serves direct calls of message(), since a
// transfer refuses a sender without an @ first.
std::string messageId(const std::string& from) {
  std::random_device rd;
  const auto at = from.find('@');
  const std::string domain = at == std::string::npos ? "localhost" : from.substr(at + 1);
  return fmt::format("<{:08x}{:08x}.{}@{}>", rd(), rd(),
                     std::chrono::system_clock::now().time_since_epoch().count(), domain);
}

// Keeps its own copy of the settings and owns the buffers the curl handle points to, so it must
// outlive that handle. The loop frees the handle before it destroys the transfer.
class MailTransfer : public NetworkLoop::Transfer {
 public:
  MailTransfer(const MailSettings& s, std::string body, std::function<void(MailResult)> done)
      : settings_(s), done_(std::move(done)) {
    errorBuffer_[0] = '\0';
    // Each early return leaves the handle null and sets the refusal, which the loop delivers at
    // its next poll. This test comes first so that the ones below see filled-in values.
    if (!s.complete()) {
      refused = "mail not sent: the mail settings are incomplete (" + s.missing() + ")";
      return;
    }
    // A line break inside a header value would end that header and turn the rest into a line of
    // its own.
    for (const std::string* v : {&s.host, &s.account, &s.from, &s.to, &s.subject})
      if (hasLineBreak(*v)) {
        refused = "mail not sent: a mail setting holds a line break";
        return;
      }
    // Addresses are put between angle brackets in the envelope and the headers, so a bracket,
    // blank or separator would break them. A form with a display name before the address is
    // refused too.
    for (const std::string* address : {&s.from, &s.to})
      if (address->find_first_of("<> \t,;") != std::string::npos ||
          address->find('@') == std::string::npos) {
        refused = "mail not sent: the sender and recipient must each be one plain address";
        return;
      }
    payload_ = MailSender::message(s, body);
    CURL* c = curl_easy_init();
    easy = c;
    if (!c) return;
    // The smtp scheme starts in plain text, and STARTTLS then upgrades the same connection.
    url_ = fmt::format("smtp://{}:{}", s.host, s.port);
    curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // STARTTLS or nothing: without it the transfer fails before the login.
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name. A CA file changes which
    // authorities are accepted, not whether these checks run.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!s.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, s.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_USERNAME, s.account.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, s.password.c_str());
    from_ = "<" + s.from + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from_.c_str());
    recipients_ = curl_slist_append(nullptr, ("<" + s.to + ">").c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients_);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &MailTransfer::read);
    curl_easy_setopt(c, CURLOPT_READDATA, this);
    // Must equal the number of bytes read() supplies, so the payload may not change after this.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(payload_.size()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs);
    // The total limit includes connecting: with the defaults, a connection that takes 8 s leaves
    // 22 s for the rest.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, s.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer_);
  }
  ~MailTransfer() override { curl_slist_free_all(recipients_); }

  // The refusal is tested first because the loop passes -1 for refused transfers, which is not a
  // curl code.
  void ended(int code) override {
    MailResult r;
    if (!refused.empty())
      r.error = refused;
    else if (!easy)
      r.error = "mail not sent: the transfer could not be set up";
    else if (code != CURLE_OK)
      r.error = fmt::format("mail not sent to {}:{}: {}", settings_.host, settings_.port,
                            reason(static_cast<CURLcode>(code)));
    if (done_) done_(std::move(r));
  }

 private:
  // Prefers the text curl wrote for this very transfer and falls back to the general text for the
  // code.
  std::string reason(CURLcode result) const {
    std::string detail = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(result);
    // curl never puts the password in its texts; make sure of it anyway.
    if (!settings_.password.empty())
      for (auto at = detail.find(settings_.password); at != std::string::npos;
           at = detail.find(settings_.password))
        detail.replace(at, settings_.password.size(), "***");
    switch (result) {
      case CURLE_USE_SSL_FAILED:
        return "the server does not offer STARTTLS, so nothing was sent (" + detail + ")";
      case CURLE_LOGIN_DENIED:
        return "the login was refused (" + detail + ")";
      case CURLE_OPERATION_TIMEDOUT:
        return "the server did not answer in time (" + detail + ")";
      default: {
        // An empty answer means there is no better wording, so curl's detail stands alone.
        std::string text = CurlErrors::connection(result, detail);
        return text.empty() ? detail : text;
      }
    }
  }

  // Copies the next piece of the payload and moves sent_ on. With 20000 bytes and a 16384-byte
  // buffer the calls give 16384, then 3616, then 0, which tells curl that the upload is over.
  static size_t read(char* buffer, size_t size, size_t count, void* self) {
    auto* t = static_cast<MailTransfer*>(self);
    const size_t n = std::min(size * count, t->payload_.size() - t->sent_);
    std::memcpy(buffer, t->payload_.data() + t->sent_, n);
    t->sent_ += n;
    return n;
  }

  MailSettings settings_;
  std::function<void(MailResult)> done_;
  std::string url_, from_, payload_;
  std::size_t sent_ = 0;
  curl_slist* recipients_ = nullptr;
  char errorBuffer_[CURL_ERROR_SIZE];
};

}  // namespace

// The timeouts are not read from the settings and keep their defaults.
MailSettings MailSettings::fromSettings(const Settings& s) {
  MailSettings m;
  m.host = s.getString("mail.host");
  m.port = s.getInt("mail.port", 587);
  m.account = s.getString("mail.account");
  m.password = s.getString("mail.password");
  m.from = s.getString("mail.from");
  m.to = s.getString("mail.to");
  m.subject = s.getString("mail.subject");
  if (m.subject.empty()) m.subject = s.getString("app.title");
  m.caFile = s.getString("mail.ca_file");
  return m;
}

bool MailSettings::complete() const {
  return missing().empty();
}

// With host and recipient empty this gives "mail.host, mail.to". A port outside 1 to 65535, such
// as 0 or 70000, is listed as missing too. Since complete() relies on this list, a value added
// here also becomes required for sending.
std::string MailSettings::missing() const {
  std::string out;
  auto need = [&](const std::string& value, const char* name) {
    if (!value.empty()) return;
    if (!out.empty()) out += ", ";
    out += name;
  };
  need(host, "mail.host");
  need(account, "mail.account");
  need(password, "mail.password");
  need(from, "mail.from");
  need(to, "mail.to");
  if (port <= 0 || port > 65535) out += out.empty() ? "mail.port" : ", mail.port";
  return out;
}

MailSender::MailSender(NetworkLoop& loop, MailSettings settings)
    : loop_(loop), settings_(std::move(settings)) {}

// The message is built during this call, so its date is the time of sending, and the transfer no
// longer needs this object. The caller must keep the returned request or detach it; dropping it
// cancels the mail.
NetRequest MailSender::send(std::string body, std::function<void(MailResult)> done) {
  return loop_.start(std::make_unique<MailTransfer>(settings_, std::move(body), std::move(done)));
}

// Checks nothing itself: the transfer has tested the header values before it calls this.
std::string MailSender::message(const MailSettings& s, const std::string& body) {
  std::string out;
  out += "Date: " + dateHeader() + "\r\n";
  out += "From: <" + s.from + ">\r\n";
  out += "To: <" + s.to + ">\r\n";
  out += "Subject: " + s.subject + "\r\n";
  out += "Message-ID: " + messageId(s.from) + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: text/plain; charset=utf-8\r\n";
  out += "Content-Transfer-Encoding: 8bit\r\n";
  out += "\r\n";
  // Bare line feeds and carriage returns become CR LF, as SMTP requires; libcurl escapes a
  // leading dot itself.
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char ch = body[i];
    if (ch == '\r') {
      // Skips the line feed of a pair so that it counts as one break: CR LF LF gives two breaks,
      // not three.
      if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (ch == '\n') {
      out += "\r\n";
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace platform
