// Tests of settings loading: override files, environment overrides, typed reads, redaction of
// secrets and errors for unreadable files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/Settings.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Checks how Settings are put together and read: a base file, then an optional override file, then
// environment variables, each replacing single keys of what came before. The fixture writes the
// JSON files into a folder of the test's own, and ScopedEnv sets variables for the length of a
// test; both must be in place before Settings::load runs. Other tests pass a JSON value to
// Settings::fromJson and need no files. Reads name a value by its dotted path and give the
// caller's default when it is missing or of another type.
class SettingsTest : public ::testing::Test {
 protected:
  // Test name and process id together keep tests that run at the same time out of each other's
  // folders.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(SALON_BINARY_DIR) / "test-scratch" /
           (std::string(info->name()) + "-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::string& text) {
    const fs::path file = dir_ / name;
    // The temporary stream is closed at the end of the statement, so the text is on file before
    // the path is handed back.
    std::ofstream(file) << text;
    return file;
  }

  fs::path dir_;
};

// Sets a variable for one test and puts back what was there before.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid afterwards.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist, which differs from one set to an empty
    // text, so it is removed again.
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  // A copy would restore the variable a second time, perhaps while the first object still needs
  // its own value in place.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

TEST_F(SettingsTest, OverrideFileReplacesKeysAndMergesNestedObjects) {
  const fs::path base = write("base.json", R"({
    "app": {"title": "Salon", "package_id": "com.tinybrush.salon"},
    "mail": {"host": "smtp.example.com", "port": 587, "password": ""},
    "links": {"rate_us": "market://x"}
  })");
  const fs::path extra = write("local.json", R"({
    "mail": {"host": "mail.local", "password": "pw"},
    "links": "none",
    "debug": {"enabled": true}
  })");
  const Settings s = Settings::load(base, extra);
  EXPECT_EQ(s.getString("mail.host"), "mail.local");
  EXPECT_EQ(s.getString("mail.password"), "pw");
  EXPECT_EQ(s.getInt("mail.port"), 587);  // kept from the base beside the replaced keys
  EXPECT_EQ(s.getString("app.title"), "Salon");
  // Only two objects are merged. Here a text meets an object and replaces it whole, so rate_us is
  // gone as well.
  EXPECT_EQ(s.getString("links"), "none");
  EXPECT_FALSE(s.has("links.rate_us"));
  EXPECT_TRUE(s.getBool("debug.enabled"));
}

TEST_F(SettingsTest, EnvironmentReplacesKeysByTheirPath) {
  const fs::path base = write("base.json", R"({
    "mail": {"password": "", "port": 587, "host": "smtp.example.com"},
    "ads": {"banner-id": ""},
    "debug": {"enabled": false}
  })");
  const fs::path extra = write("local.json", R"({"mail": {"password": "from-file"}})");
  // The name is SALON_ and the path in capitals, with dots and dashes as underscores:
  // ads.banner-id is set by SALON_ADS_BANNER_ID.
  ScopedEnv password("SALON_MAIL_PASSWORD", "from-env");
  // A variable is always text, so the type comes from the value it replaces: 2525 becomes an int
  // because the base holds 587.
  ScopedEnv port("SALON_MAIL_PORT", "2525");
  ScopedEnv banner("SALON_ADS_BANNER_ID", "b-123");
  ScopedEnv enabled("SALON_DEBUG_ENABLED", "true");

  const Settings s = Settings::load(base, extra);
  // All three sources hold this key, and the environment wins over the override file, which wins
  // over the base.
  EXPECT_EQ(s.getString("mail.password"), "from-env");
  EXPECT_EQ(s.getInt("mail.port"), 2525);
  EXPECT_EQ(s.getString("ads.banner-id"), "b-123");
  EXPECT_TRUE(s.getBool("debug.enabled"));
  EXPECT_EQ(s.getString("mail.host"), "smtp.example.com");
}

TEST_F(SettingsTest, EnvironmentValueOfTheWrongTypeNamesTheVariable) {
  const fs::path base = write("base.json", R"({"mail": {"port": 587}})");
  ScopedEnv port("SALON_MAIL_PORT", "five-eight-seven");
  try {
    Settings::load(base);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("SALON_MAIL_PORT"), std::string::npos) << e.what();
  }
}

TEST_F(SettingsTest, UnreadableFilesAreErrorsNamingTheFile) {
  const fs::path good = write("good.json", R"({"app": {"title": "Salon"}})");
  // The comma before the closing brace makes this invalid JSON, while the list below parses but is
  // not an object at the top.
  const fs::path broken = write("broken.json", R"({"app": {"title": "Salon",}})");
  const fs::path list = write("list.json", R"(["not", "an", "object"])");
  const fs::path missing = dir_ / "missing.json";
  // named is the file the error must mention. The first three rows fail on the base and leave the
  // overlay empty; in the last two the base is good and the overlay is at fault.
  const struct {
    fs::path base, overlay, named;
  } cases[] = {
      {missing, {}, missing}, {broken, {}, broken},     {list, {}, list},
      {good, broken, broken}, {good, missing, missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named.filename().string());
    try {
      Settings::load(c.base, c.overlay);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.named.string()), std::string::npos) << e.what();
    }
  }
}

TEST(SettingsValues, TypedReadsFallBackToTheDefault) {
  const Settings s = Settings::fromJson(json::parse(R"({
    "mail": {"host": "smtp.example.com", "port": 587, "tls": true},
    "big": 4000000000, "ratio": 0.5
  })"));
  EXPECT_EQ(s.getString("mail.host", "d"), "smtp.example.com");
  // A number is not turned into text, so the default comes back.
  EXPECT_EQ(s.getString("mail.port", "d"), "d");
  // The path tries to go on below a text, which has no keys; this and the empty path parts below
  // count as missing and do not throw.
  EXPECT_EQ(s.getString("mail.host.name", "d"), "d");
  EXPECT_EQ(s.getString("mail.", "d"), "d");
  EXPECT_EQ(s.getString("", "d"), "d");
  EXPECT_EQ(s.getInt("mail.port", -1), 587);
  EXPECT_EQ(s.getInt("mail.host", -1), -1);
  EXPECT_EQ(s.getInt("big", -1), -1);  // does not fit an int
  EXPECT_EQ(s.getInt("ratio", -1), -1);
  EXPECT_TRUE(s.getBool("mail.tls"));
  EXPECT_TRUE(s.getBool("mail.port", true));
  EXPECT_FALSE(s.getBool("missing"));
  EXPECT_TRUE(s.has("mail"));
  EXPECT_FALSE(s.has("mail.user"));
}

TEST(SettingsValues, RedactionHidesEverySecretValue) {
  const Settings s = Settings::fromJson(json::parse(R"({
    "mail": {"host": "smtp.example.com", "password": "hunter2"},
    "ads": {"api_key": "K-123", "AuthToken": "T-456", "banner_id": "banner-789"},
    "remote": {"Client_Secret": "S-789"},
    "keys": {"inner": "nested-value"}
  })"));
  const std::string text = s.describeRedacted();
  // nested-value sits under the harmless name inner and is hidden because the object around it is
  // called keys.
  for (const char* secret : {"hunter2", "K-123", "T-456", "S-789", "nested-value"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << " shown in\n" << text;
  // The last text shows that a secret's key stays visible with stars for its value, so a reader
  // can tell that it exists.
  for (const char* shown : {"smtp.example.com", "banner-789", "\"password\": \"***\""})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " missing from\n" << text;
  EXPECT_EQ(s.getString("mail.password"), "hunter2");  // only the description is redacted

  // The match ignores case and finds the word anywhere in the name, as in KeyStore and
  // refreshToken; account counts as secret too.
  const std::pair<const char*, bool> keys[] = {
      {"password", true},     {"SMTP_PASSWORD", true}, {"api_key", true}, {"KeyStore", true},
      {"refreshToken", true}, {"secret", true},        {"host", false},   {"package_id", false},
      {"title", false},       {"port", false},         {"account", true},
  };
  for (const auto& [key, secret] : keys) EXPECT_EQ(Settings::isSecretKey(key), secret) << key;
}

TEST(SettingsValues, ShippedFileLoadsWithItsSecretsEmpty) {
  const Settings s = Settings::load(fs::path(SALON_SOURCE_DIR) / "assets" / "settings.json");
  EXPECT_EQ(s.getString("app.package_id"), "com.tinybrush.salon");
  EXPECT_EQ(s.getInt("mail.port"), 587);
  EXPECT_TRUE(s.has("mail.password"));  // present, so SALON_MAIL_PASSWORD can fill it
  // Loading applies the environment, so the value of the file can be checked only where the
  // variable is not set.
  if (!std::getenv("SALON_MAIL_PASSWORD")) {
    // The default x would be returned for a missing key, so an empty answer proves that the key is
    // there with an empty text.
    EXPECT_EQ(s.getString("mail.password", "x"), "");
  }
  EXPECT_TRUE(s.has("mail.account"));  // the mail account is a secret of the build as well
  if (!std::getenv("SALON_MAIL_ACCOUNT")) {
    EXPECT_EQ(s.getString("mail.account", "x"), "");
  }
  for (const char* link : {"links.rate_us", "links.more_games", "links.privacy_policy",
                           "remote.ad_config_url", "remote.permission_url", "links.app_details"})
    EXPECT_FALSE(s.getString(link).empty()) << link;
  // The cross-promotion descriptors are fetched only where a build names their addresses;
  // present and empty, so the environment can name them.
  for (const char* address :
       {"remote.crosspromo_url", "remote.more_apps_url", "remote.native_ads_url"}) {
    EXPECT_TRUE(s.has(address)) << address;
    // The variable's name is taken from Settings itself, so this guard follows the rule that load
    // uses.
    if (!std::getenv(Settings::environmentName(address).c_str())) {
      EXPECT_EQ(s.getString(address, "x"), "") << address;
    }
  }
}

// `levels` objects, each the only value of key "a" of the one around it.
json nestedObjects(int levels, json leaf) {
  // Built from the inside out in a loop, moving the value each time, so even 100,000 levels need
  // no recursion here. Two levels around 1 give {\"a\":{\"a\":1}}.
  for (int i = 0; i < levels; ++i) {
    json outer = json::object();
    outer["a"] = std::move(leaf);
    leaf = std::move(outer);
  }
  return leaf;
}

// Settings handed in whole are held to the file reader's depth limit, so describing them
// (redaction and text, both recursive) never runs off the stack; files at the limit merge.
TEST_F(SettingsTest, SettingsNestedPastTheLimitAreRefusedAndAtTheLimitMerge) {
  try {
    const Settings s = Settings::fromJson(nestedObjects(100000, 1));
    ADD_FAILURE() << s.describeRedacted().size();
  } catch (const std::runtime_error& e) {
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // message begins.
    EXPECT_EQ(std::string(e.what()).rfind("Settings nested deeper than 128 levels at a.a.a.", 0),
              0u)
        << std::string(e.what()).substr(0, 200);
    // The full path of 100,000 keys would take about 200,000 characters, so the message has to cut
    // it short.
    EXPECT_LT(std::string(e.what()).size(), 400u);
  }
  // 127 objects around the one that holds x make 128 levels, exactly the limit; one more would be
  // refused.
  const fs::path base = write("base.json", nestedObjects(127, json{{"x", 1}}).dump());
  const fs::path extra = write("extra.json", nestedObjects(127, json{{"y", 2}}).dump());
  const Settings s = Settings::load(base, extra);
  std::string path = "a";
  // The path starts with one a and gains 126 more, which gives the 127 keys that lead to x and y.
  for (int i = 1; i < 127; ++i) path += ".a";
  EXPECT_EQ(s.getInt(path + ".x"), 1);
  EXPECT_EQ(s.getInt(path + ".y"), 2);
  EXPECT_NO_THROW(s.describeRedacted());
}

}  // namespace
}  // namespace platform
