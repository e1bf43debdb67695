// SMTP with required STARTTLS on the network loop.
#include "platform/MailSender.h"

#include <curl/curl.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>

#include "platform/CurlErrors.h"
#include "platform/CurlRules.h"
#include "platform/Log.h"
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

// One line of text as quoted-printable lines of at most 76 characters, joined by soft breaks
// ("=" at the end of a line). Bytes outside printable ASCII, "=", a "." that starts a line and
// a blank before a line's end are written as "=XX".
std::string quotedPrintable(const std::string& line) {
  constexpr std::size_t kWidth = 75;  // and the soft break's "="
  static const char* hex = "0123456789ABCDEF";
  std::string out, piece;
  std::size_t width = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    const bool last = i + 1 == line.size();
    const bool plain = (c >= 33 && c <= 126 && c != '=' && !(c == '.' && width == 0)) ||
                       ((c == ' ' || c == '\t') && !last);
    piece =
        plain ? std::string(1, static_cast<char>(c)) : std::string{'=', hex[c >> 4], hex[c & 15]};
    if (width + piece.size() > kWidth) {
      out += "=\r\n";
      width = 0;
      if (piece == ".") piece = "=2E";
    }
    out += piece;
    width += piece.size();
  }
  return out;
}

// A header value as it may travel: plain when it is printable ASCII, else as encoded words
// (RFC 2047, UTF-8 in base 64) of whole characters, folded onto lines of their own.
std::string encodedHeader(const std::string& value) {
  const bool plain = std::all_of(value.begin(), value.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c >= 32 && c <= 126;
  });
  if (plain) return value;
  static const char* b64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  auto base64 = [&](const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
      std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
      if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
      if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
      out += b64[(n >> 18) & 63];
      out += b64[(n >> 12) & 63];
      out += i + 1 < bytes.size() ? b64[(n >> 6) & 63] : '=';
      out += i + 2 < bytes.size() ? b64[n & 63] : '=';
    }
    return out;
  };
  // 39 bytes make 52 characters of base 64: with "Subject: " before the first word, every
  // line stays within the 78 characters a line of a header should keep to.
  constexpr std::size_t kBytesPerWord = 39;
  std::string out;
  std::size_t start = 0;
  while (start < value.size()) {
    std::size_t end = std::min(value.size(), start + kBytesPerWord);
    // Never between the bytes of one UTF-8 character.
    while (end < value.size() && end > start + 1 &&
           (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
      --end;
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + base64(value.substr(start, end - start)) + "?=";
    start = end;
  }
  return out;
}

class MailTransfer : public NetworkLoop::Transfer {
 public:
  MailTransfer(const MailSettings& s, std::string body, std::function<void(MailResult)> done)
      : settings_(s), done_(std::move(done)) {
    errorBuffer_[0] = '\0';
    if (!s.complete()) {
      refused = "mail not sent: the mail settings are incomplete (" + s.missing() + ")";
      return;
    }
    for (const std::string* v : {&s.host, &s.account, &s.from, &s.to, &s.subject})
      if (hasLineBreak(*v)) {
        refused = "mail not sent: a mail setting holds a line break";
        return;
      }
    for (const std::string* address : {&s.from, &s.to})
      if (address->find_first_of("<> \t,;") != std::string::npos ||
          address->find('@') == std::string::npos) {
        refused = "mail not sent: the sender and recipient must each be one plain address";
        return;
      }
    payload_ = MailSender::message(s, body);
  }

  std::string setUp(void* easy) override {
    CURL* c = static_cast<CURL*>(easy);
    const MailSettings& s = settings_;
    url_ = fmt::format("smtp://{}:{}", s.host, s.port);
    from_ = "<" + s.from + ">";
    recipients_ = curl_slist_append(nullptr, ("<" + s.to + ">").c_str());
    if (!recipients_) return "libcurl could not hold the recipient";
    CurlRules r(c);
    r.set(CURLOPT_URL, url_.c_str(), "the server's address");
    r.protocols("smtp", false);
    r.protocols("smtp", true);
    r.set(CURLOPT_NOSIGNAL, 1L, "working without signals");
    // STARTTLS or nothing: without it the transfer fails before the login.
    r.set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL), "STARTTLS as a must");
    r.set(CURLOPT_SSL_VERIFYPEER, 1L, "the certificate check");
    r.set(CURLOPT_SSL_VERIFYHOST, 2L, "the host name check");
    if (!s.caFile.empty()) r.set(CURLOPT_CAINFO, s.caFile.c_str(), "the certificate authorities");
    r.set(CURLOPT_USERNAME, s.account.c_str(), "the account");
    r.set(CURLOPT_PASSWORD, s.password.c_str(), "the password");
    r.set(CURLOPT_MAIL_FROM, from_.c_str(), "the sender");
    r.set(CURLOPT_MAIL_RCPT, static_cast<void*>(recipients_), "the recipient");
    r.set(CURLOPT_UPLOAD, 1L, "an upload");
    r.setFunction(CURLOPT_READFUNCTION, &MailTransfer::read, "the message's source");
    r.set(CURLOPT_READDATA, static_cast<void*>(this), "the message's source");
    r.setSize(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(payload_.size()),
              "the message's size");
    r.set(CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs, "the connect timeout");
    r.set(CURLOPT_TIMEOUT_MS, s.totalTimeoutMs, "the timeout");
    r.set(CURLOPT_ERRORBUFFER, static_cast<void*>(errorBuffer_), "the error text");
    return r.failure();
  }

  void collect(void*, int code) override {
    if (code != CURLE_OK)
      detail_ = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(static_cast<CURLcode>(code));
  }
  ~MailTransfer() override { curl_slist_free_all(recipients_); }

  void ended(int code) override {
    MailResult r;
    if (!refused.empty())
      r.error = refused;
    else if (!failure.empty())
      r.error = "mail not sent: " + failure;
    else if (code != CURLE_OK)
      r.error = fmt::format("mail not sent to {}:{}: {}", settings_.host, settings_.port,
                            log::escaped(reason(static_cast<CURLcode>(code))));
    if (done_) done_(std::move(r));
  }

 private:
  std::string reason(CURLcode result) const {
    std::string detail = detail_;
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
  std::string url_, from_, payload_, detail_;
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

std::string MailSender::message(const MailSettings& s, const std::string& body) {
  std::string out;
  out += "Date: " + dateHeader() + "\r\n";
  out += "From: <" + s.from + ">\r\n";
  out += "To: <" + s.to + ">\r\n";
  out += "Subject: " + encodedHeader(s.subject) + "\r\n";
  out += "Message-ID: " + messageId(s.from) + "\r\n";
  out += "MIME-Version: 1.0\r\n";
  out += "Content-Type: text/plain; charset=utf-8\r\n";
  // A report line can be any length (a failure's message, a path), and a server refuses a
  // line of more than 998 characters: quoted-printable keeps every line short.
  out += "Content-Transfer-Encoding: quoted-printable\r\n";
  out += "\r\n";
  // Bare line feeds and carriage returns become CR LF line ends, as SMTP requires.
  std::string line;
  bool first = true;
  auto flush = [&] {
    if (!first) out += "\r\n";
    first = false;
    out += quotedPrintable(line);
    line.clear();
  };
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char ch = body[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < body.size() && body[i + 1] == '\n') ++i;
      flush();
    } else {
      line += ch;
    }
  }
  flush();
  return out;
}

}  // namespace platform
