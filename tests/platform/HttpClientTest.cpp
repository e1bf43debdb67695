// HTTP GET against real local servers: documents arrive whole as text and as bytes, a hanging
// server holds up no frame, and every refusal says what went wrong.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/NetworkSystem.h"
#include "engine/Runtime.h"
#include "platform/HttpClient.h"
#include "support/LocalServers.h"

using platform::HttpBytes;
using platform::HttpClient;
using platform::HttpOptions;
using platform::HttpText;
using test_support::LocalServer;

namespace {

// HttpClient is driven against one local server that the whole suite shares, started before the
// first test and deleted after the last. A request advances only while its NetworkLoop is polled,
// either directly through pollUntil or by the frames of a Runtime that owns the loop. The handle
// returned by getText or getBytes is kept in a local until the result is in. The options from
// trusting set limits low enough for tests to reach: 1 MiB, 3 redirects and 10 seconds.
struct HttpServers : ::testing::Test {
  static void SetUpTestSuite() {
    server = new LocalServer({"http", test_support::certificates().string()});
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  static std::string http(const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(server->port("http")) + path;
  }
  static std::string https(const std::string& path) {
    return "https://127.0.0.1:" + std::to_string(server->port("https")) + path;
  }
  static HttpOptions trusting(std::string ca = "ca.pem") {
    HttpOptions o;
    o.caFile = (test_support::certificates() / ca).string();
    o.maxBytes = 1 << 20;
    o.maxRedirects = 3;
    o.totalTimeoutMs = 10'000;
    return o;
  }
  static inline LocalServer* server = nullptr;
};

// The callback writes into a local, so the request is declared after it and is destroyed first. If
// no answer comes in time, the caller gets the error "no result" with status 0, and its own checks
// fail without reading an empty optional.
HttpText fetchText(HttpClient& client, platform::NetworkLoop& loop, const std::string& url) {
  std::optional<HttpText> result;
  auto request = client.getText(url, [&](HttpText r) { result = std::move(r); });
  EXPECT_FALSE(result) << "the result must come in a later poll";
  EXPECT_TRUE(test_support::pollUntil(loop, [&] { return result.has_value(); })) << url;
  return result.value_or(HttpText{"no result", 0, {}});
}

}  // namespace

TEST_F(HttpServers, TextAndBytesArriveWhole) {
  platform::NetworkLoop loop;
  HttpClient client(loop, trusting());
  // The three addresses must end in the same body, so plain, encrypted and redirected transfers
  // are held to one result.
  for (const std::string& url : {http("/text"), https("/text"), https("/to-text")}) {
    SCOPED_TRACE(url);
    HttpText r = fetchText(client, loop, url);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.status, 200);
    // \xC3\xA9 is one accented letter in UTF-8. Its two bytes must come through unchanged.
    EXPECT_EQ(r.body, "{\"Version\": 3, \"name\": \"caf\xC3\xA9\"}");
  }

  std::optional<HttpBytes> bytes;
  auto request = client.getBytes(https("/bytes"), [&](HttpBytes r) { bytes = std::move(r); });
  ASSERT_TRUE(test_support::pollUntil(loop, [&] { return bytes.has_value(); }));
  ASSERT_TRUE(bytes->ok()) << bytes->error;
  ASSERT_EQ(bytes->body.size(), 1024u);
  // The values 0 to 255 repeat four times over the 1024 bytes. Zero bytes are among them, so a
  // body handled as a C string would be cut short.
  for (std::size_t i = 0; i < bytes->body.size(); ++i)
    ASSERT_EQ(bytes->body[i], static_cast<std::uint8_t>(i % 256)) << "at " << i;
}

TEST_F(HttpServers, RefusalsSayWhatWentWrong) {
  struct Case {
    std::string url;
    std::string ca;
    std::string error;  // the text after "GET <url> "
  };
  // 1048576 is the 1 << 20 that trusting sets as maxBytes; the two numbers must change together,
  // as must the 3 in the redirect case.
  const std::string tooBig = "failed: the response is larger than the limit of 1048576 bytes";
  const std::string badRedirect =
      "failed: redirected to an address that is not allowed (only http and https, never from "
      "https to http): ";
  const std::string closed = "http://127.0.0.1:" + std::to_string(test_support::closedPort());
  const std::vector<Case> cases = {
      {"ftp://127.0.0.1/file", "ca.pem", "refused: only http and https addresses are fetched"},
      {"file:///etc/passwd", "ca.pem", "refused: only http and https addresses are fetched"},
      {http("/big"), "ca.pem", tooBig},
      {http("/big-chunked"), "ca.pem", tooBig},
      {http("/to-ftp"), "ca.pem", badRedirect + "ftp://127.0.0.1/file"},
      {http("/to-file"), "ca.pem", badRedirect + "file:///etc/passwd"},
      {https("/to-plain"), "ca.pem", badRedirect + http("/text")},
      {http("/loop"), "ca.pem", "failed: more than 3 redirects"},
      {http("/missing"), "ca.pem", "failed: HTTP status 404"},
      {https("/text"), "other-ca.pem", "failed: the server's certificate is not trusted"},
      {closed + "/text", "ca.pem", "failed: the server could not be reached"},
  };
  platform::NetworkLoop loop;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // The certificate file belongs to the client's options and differs between rows, so each row
    // gets its own client while the loop is shared.
    HttpClient client(loop, trusting(c.ca));
    HttpText r = fetchText(client, loop, c.url);
    EXPECT_FALSE(r.ok());
    // rfind with position 0 tests for a prefix, so further detail may follow the expected words.
    EXPECT_EQ(r.error.rfind("GET " + c.url + " " + c.error, 0), 0u) << r.error;
    EXPECT_EQ(r.body, "");
  }
}

TEST_F(HttpServers, AHangingServerHoldsUpNoFrameAndTimesOut) {
  engine::Runtime rt(engine::Runtime::Options{});
  // This loop belongs to the runtime's NetworkSystem, so running frames is what moves the
  // transfers on.
  platform::NetworkLoop& loop = rt.system<engine::NetworkSystem>()->loop();
  HttpOptions patient = trusting();
  patient.totalTimeoutMs = 5'000;
  HttpClient client(loop, patient);
  bool called = false;
  auto hanging = client.getText(http("/hang"), [&](HttpText) { called = true; });
  // Were a frame to wait on the transfer, the first frame would end only with the timeout,
  // which would then have been reported.
  rt.runFrames(30);
  EXPECT_FALSE(called);
  EXPECT_TRUE(hanging.pending());
  hanging.cancel();
  EXPECT_FALSE(hanging.pending());
  // Two more frames give a late callback the chance to run before the flag is checked again.
  rt.runFrames(2);
  EXPECT_FALSE(called) << "a dropped request's callback never runs";
  EXPECT_EQ(loop.pending(), 0u);

  HttpOptions impatient = trusting();
  // The same address is asked again with a limit of 300 ms, so this time the timeout itself ends
  // the request, and the error must quote that number.
  impatient.totalTimeoutMs = 300;
  HttpClient quick(loop, impatient);
  std::optional<HttpText> result;
  auto timed = quick.getText(http("/hang"), [&](HttpText r) { result = std::move(r); });
  ASSERT_TRUE(test_support::runUntil(rt, [&] { return result.has_value(); }));
  EXPECT_EQ(result->error.rfind("GET " + http("/hang") +
                                    " failed: no complete response within "
                                    "300 ms",
                                0),
            0u)
      << result->error;
  EXPECT_EQ(result->body, "");
}
