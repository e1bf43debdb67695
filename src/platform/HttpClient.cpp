// HTTP GET transfers on the network loop, with the limits and error texts of HttpClient.h.
#include "platform/HttpClient.h"

#include <curl/curl.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <type_traits>

#include "platform/CurlErrors.h"
#include "platform/CurlRules.h"
#include "platform/Log.h"

namespace platform {
namespace {

std::string schemeOf(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return {};
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

// Everything about a GET except the type of its result. setUp sets the options, write gathers the
// body, collect copies what the handle knows of the end, and outcome turns that into a status and
// an error text for the derived class.
class GetTransfer : public NetworkLoop::Transfer {
 public:
  GetTransfer(std::string url, const HttpOptions& options)
      : url_(std::move(url)), options_(options) {
    errorBuffer_[0] = '\0';
    // Reads the member, because the parameter has been moved from by now.
    scheme_ = schemeOf(url_);
    if (scheme_ != "http" && scheme_ != "https")
      refused = fmt::format("GET {} refused: only http and https addresses are fetched",
                            log::escaped(url_));
  }

  // Returns the first option that could not be set, or empty. The handle is given pointers to this
  // object and to its error buffer, so the object must stay at its address until the transfer has
  // ended.
  std::string setUp(void* easy) override {
    CURL* c = static_cast<CURL*>(easy);
    CurlRules r(c);
    r.set(CURLOPT_URL, url_.c_str(), "the address");
    r.set(CURLOPT_HTTPGET, 1L, "a GET");
    // Without this libcurl may use a signal to time out name lookups, which does not go well with
    // threads.
    r.set(CURLOPT_NOSIGNAL, 1L, "working without signals");
    r.protocols("http,https", false);
    // A redirect from a secure address may not take the document onto a plain connection.
    r.protocols(scheme_ == "https" ? "https" : "http,https", true);
    // With a limit of 0 redirects are not followed: a 302 then ends as a completed transfer, and
    // outcome() reports it by its status.
    r.set(CURLOPT_FOLLOWLOCATION, options_.maxRedirects > 0 ? 1L : 0L, "following redirects");
    r.set(CURLOPT_MAXREDIRS, options_.maxRedirects, "the redirect limit");
    r.set(CURLOPT_SSL_VERIFYPEER, 1L, "the certificate check");
    r.set(CURLOPT_SSL_VERIFYHOST, 2L, "the host name check");
    if (!options_.caFile.empty())
      r.set(CURLOPT_CAINFO, options_.caFile.c_str(), "the certificate authorities");
    r.set(CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs, "the connect timeout");
    r.set(CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs, "the timeout");
    r.setSize(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes),
              "the size limit");
    // Only what a GET of the game's documents is ever sent as; every encoding asked for is a
    // decoder more that a server could aim at.
    r.set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate", "the content encodings");
    r.set(CURLOPT_USERAGENT, "Salon/1.0", "the user agent");
    r.set(CURLOPT_ERRORBUFFER, static_cast<void*>(errorBuffer_), "the error text");
    r.setFunction(CURLOPT_WRITEFUNCTION, &GetTransfer::write, "the body's receiver");
    r.set(CURLOPT_WRITEDATA, static_cast<void*>(this), "the body's receiver");
    return r.failure();
  }

  // Copies into members what reason() needs later. libcurl owns the address texts it hands out, so
  // the target is kept as a string of our own.
  void collect(void* easy, int code) override {
    CURL* c = static_cast<CURL*>(easy);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status_);
    const auto result = static_cast<CURLcode>(code);
    if (result == CURLE_OK) return;
    // The buffer holds an empty text unless libcurl wrote a more exact message; the general text
    // for the code stands in then.
    detail_ = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(result);
    curl_off_t connectUs = 0;
    curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &connectUs);
    // Tells the two timeouts apart: a connect time of 0 reads as "no connection", anything above
    // as "no complete response".
    connected_ = connectUs > 0;
    char* target = nullptr;
    curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &target);
    // Falls back to the last address used when libcurl names no redirect target.
    if (!target) curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &target);
    redirectTarget_ = target ? target : "(unknown)";
  }

 protected:
  // The error text of the ended transfer (empty on success) and its status.
  std::string outcome(int code, long& status) {
    status = 0;
    // The order matters: a refusal or a failure outside the HTTP exchange leaves the status at 0,
    // and only after both is the collected status passed on.
    if (!refused.empty()) return refused;
    const std::string url = log::escaped(url_);
    if (!failure.empty()) return fmt::format("GET {} failed: {}", url, failure);
    status = status_;
    const auto result = static_cast<CURLcode>(code);
    // libcurl counts a 404 as a completed transfer, so the status decides here: 204 gives an empty
    // text, 404 an error with the status still filled in.
    if (result == CURLE_OK) {
      if (status >= 200 && status < 300) return {};
      if (status >= 300 && status < 400)
        return fmt::format("GET {} failed: HTTP status {} without a redirect to follow", url,
                           status);
      return fmt::format("GET {} failed: HTTP status {}", url, status);
    }
    return fmt::format("GET {} failed: {}", url, log::escaped(reason(result)));
  }
  std::string body_;

 private:
  std::string reason(CURLcode result) const {
    switch (result) {
      case CURLE_FILESIZE_EXCEEDED:
        return fmt::format("the response is larger than the limit of {} bytes", options_.maxBytes);
      case CURLE_WRITE_ERROR:
        // write() stops a transfer by taking fewer bytes than offered, which libcurl reports as a
        // write error; the flag separates the size limit from other causes.
        if (oversized_)
          return fmt::format("the response is larger than the limit of {} bytes",
                             options_.maxBytes);
        return "the response could not be stored (" + detail_ + ")";
      // The constructor lets only http and https through, so this code is put down to a redirect.
      case CURLE_UNSUPPORTED_PROTOCOL:
        return "redirected to an address that is not allowed (only http and https, never from "
               "https to http): " +
               redirectTarget_;
      case CURLE_TOO_MANY_REDIRECTS:
        return fmt::format("more than {} redirects", options_.maxRedirects);
      case CURLE_OPERATION_TIMEDOUT:
        return connected_ ? fmt::format("no complete response within {} ms ({})",
                                        options_.totalTimeoutMs, detail_)
                          : fmt::format("no connection within {} ms ({})",
                                        options_.connectTimeoutMs, detail_);
      default: {
        std::string text = CurlErrors::connection(result, detail_);
        return text.empty() ? detail_ : text;
      }
    }
  }

  // libcurl calls this with the pointer set as CURLOPT_WRITEDATA. The count is of decoded bytes,
  // so a small compressed body that unpacks beyond the limit is stopped too. With a limit of 100
  // and 90 stored, a piece of 10 fits; one of 20 is dropped whole.
  static size_t write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<GetTransfer*>(self);
    const size_t n = size * count;
    // A body without a length is cut off here, so the limit holds for chunked bodies too.
    if (t->body_.size() + n > t->options_.maxBytes) {
      t->oversized_ = true;
      return 0;
    }
    t->body_.append(data, n);
    return n;
  }

  std::string url_, scheme_;
  HttpOptions options_;
  char errorBuffer_[CURL_ERROR_SIZE];
  bool oversized_ = false;
  // What collect() read of the ended transfer.
  long status_ = 0;
  bool connected_ = false;
  std::string detail_, redirectTarget_;
};

// A GET whose body is handed over as `Result::body` (text or bytes).
template <class Result>
class ResultTransfer : public GetTransfer {
 public:
  ResultTransfer(std::string url, const HttpOptions& o, std::function<void(Result)> done)
      : GetTransfer(std::move(url), o), done_(std::move(done)) {}
  // The body is passed on only with a good result; after an error the handler gets the status and
  // the text without the part received.
  void ended(int code) override {
    Result r;
    r.error = outcome(code, r.status);
    // Text is handed over as it came (a copy of a large body would cost a frame).
    if constexpr (std::is_same_v<decltype(r.body), std::string>) {
      if (r.ok()) r.body = std::move(body_);
    } else {
      if (r.ok()) r.body.assign(body_.begin(), body_.end());
    }
    // An empty handler is allowed; the result is then dropped.
    if (done_) done_(std::move(r));
  }

 private:
  std::function<void(Result)> done_;
};

}  // namespace

HttpClient::HttpClient(NetworkLoop& loop, HttpOptions options)
    : loop_(loop), options_(std::move(options)) {}

// The transfer takes its own copies of the address and the options, so the caller's string need
// not outlive this call.
NetRequest HttpClient::getText(const std::string& url, std::function<void(HttpText)> done) {
  return loop_.start(std::make_unique<ResultTransfer<HttpText>>(url, options_, std::move(done)));
}

NetRequest HttpClient::getBytes(const std::string& url, std::function<void(HttpBytes)> done) {
  return loop_.start(std::make_unique<ResultTransfer<HttpBytes>>(url, options_, std::move(done)));
}

}  // namespace platform
