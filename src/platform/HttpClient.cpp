// HTTP GET transfers on the network loop, with the limits and error texts of HttpClient.h.
#include "platform/HttpClient.h"

#include <curl/curl.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/CurlErrors.h"

namespace platform {
namespace {

// Runs each GET as an object owned by the network loop. Its constructor checks the scheme and sets
// up the curl handle, write gathers the body under the size limit, and ended has outcome and
// reason turn curl's code and the HTTP status into an error text before the callback gets the
// result. getText and getBytes differ only in the type of the delivered body.
std::string schemeOf(const std::string& url) {
  const auto colon = url.find("://");
  if (colon == std::string::npos) return {};
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme;
}

// Curl holds raw pointers to this object and its error buffer, so it must stay at one address
// until the transfer is over.
class GetTransfer : public NetworkLoop::Transfer {
 public:
  GetTransfer(std::string url, const HttpOptions& options)
      : url_(std::move(url)), options_(options) {
    errorBuffer_[0] = '\0';
    const std::string scheme = schemeOf(url_);
    if (scheme != "http" && scheme != "https") {
      // No handle is made for a refused address; outcome returns this text before it looks at
      // anything else.
      refused = fmt::format("GET {} refused: only http and https addresses are fetched", url_);
      return;
    }
    CURL* c = curl_easy_init();
    easy = c;
    if (!c) return;
    curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    // Keeps curl from using signals for its timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect from a secure address may not take the document onto a plain connection.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, options.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Setopt is variadic, so the value must have exactly the type curl reads, hence the cast. This
    // option stops a body whose announced length is too large; write covers the rest.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Salon/1.0");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &GetTransfer::write);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
  }

 protected:
  // The error text of the ended transfer (empty on success) and its status.
  std::string outcome(int code, long& status) {
    // The order matters: a refusal and a missing handle are dealt with before curl is asked about
    // the handle. The status is read even when the transfer failed, so a caller may see both a
    // status and an error.
    status = 0;
    if (!refused.empty()) return refused;
    if (!easy) return fmt::format("GET {} failed: the transfer could not be set up", url_);
    CURL* c = static_cast<CURL*>(easy);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    const auto result = static_cast<CURLcode>(code);
    if (result == CURLE_OK) {
      if (status >= 200 && status < 300) return {};
      // Reached when a 3xx answer was not followed, for example with maxRedirects 0 or a response
      // without a Location.
      if (status >= 300 && status < 400)
        return fmt::format("GET {} failed: HTTP status {} without a redirect to follow", url_,
                           status);
      return fmt::format("GET {} failed: HTTP status {}", url_, status);
    }
    return fmt::format("GET {} failed: {}", url_, reason(result));
  }
  std::string body_;

 private:
  std::string reason(CURLcode result) const {
    // Curl does not fill the buffer for every failure; its general text for the code serves then.
    const std::string detail = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(result);
    switch (result) {
      case CURLE_FILESIZE_EXCEEDED:
        return fmt::format("the response is larger than the limit of {} bytes", options_.maxBytes);
      case CURLE_WRITE_ERROR:
        // Curl reports a short count from write as a write error, so the flag tells the size limit
        // from other causes.
        if (oversized_)
          return fmt::format("the response is larger than the limit of {} bytes",
                             options_.maxBytes);
        return "the response could not be stored (" + detail + ")";
      case CURLE_UNSUPPORTED_PROTOCOL:
        return "redirected to an address that is not allowed (only http and https, never from "
               "https to http): " +
               redirectTarget();
      case CURLE_TOO_MANY_REDIRECTS:
        return fmt::format("more than {} redirects", options_.maxRedirects);
      case CURLE_OPERATION_TIMEDOUT:
        // The same code covers both timeouts; whether a connection was made decides which limit
        // the text names.
        return connected() ? fmt::format("no complete response within {} ms ({})",
                                         options_.totalTimeoutMs, detail)
                           : fmt::format("no connection within {} ms ({})",
                                         options_.connectTimeoutMs, detail);
      default: {
        std::string text = CurlErrors::connection(result, detail);
        return text.empty() ? detail : text;
      }
    }
  }

  // Curl gives a redirect address only for a redirect it did not follow; failing that, the last
  // address used is named.
  std::string redirectTarget() const {
    char* target = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_REDIRECT_URL, &target);
    if (target) return target;
    char* last = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_EFFECTIVE_URL, &last);
    return last ? last : "(unknown)";
  }

  // The connect time stays 0 until a connection is established.
  bool connected() const {
    curl_off_t connectUs = 0;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_CONNECT_TIME_T, &connectUs);
    return connectUs > 0;
  }

  // Curl may deliver the body in many pieces. With a limit of 1000 and 900 bytes held, a piece of
  // 100 is still accepted, while one of 101 returns 0, which makes curl abort the transfer.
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

  std::string url_;
  HttpOptions options_;
  char errorBuffer_[CURL_ERROR_SIZE];
  bool oversized_ = false;
};

// A GET whose body is handed over as `Result::body` (text or bytes).
template <class Result>
class ResultTransfer : public GetTransfer {
 public:
  ResultTransfer(std::string url, const HttpOptions& o, std::function<void(Result)> done)
      : GetTransfer(std::move(url), o), done_(std::move(done)) {}
  // The body is copied only on success, so a failed result carries an empty one, even if part of
  // it had arrived. An empty callback is allowed.
  void ended(int code) override {
    Result r;
    r.error = outcome(code, r.status);
    if (r.ok()) r.body.assign(body_.begin(), body_.end());
    if (done_) done_(std::move(r));
  }

 private:
  std::function<void(Result)> done_;
};

}  // namespace

HttpClient::HttpClient(NetworkLoop& loop, HttpOptions options)
    : loop_(loop), options_(std::move(options)) {}

// The transfer takes its own copies of the address and options, so it does not refer back to this
// client.
NetRequest HttpClient::getText(const std::string& url, std::function<void(HttpText)> done) {
  return loop_.start(std::make_unique<ResultTransfer<HttpText>>(url, options_, std::move(done)));
}

NetRequest HttpClient::getBytes(const std::string& url, std::function<void(HttpBytes)> done) {
  return loop_.start(std::make_unique<ResultTransfer<HttpBytes>>(url, options_, std::move(done)));
}

}  // namespace platform
