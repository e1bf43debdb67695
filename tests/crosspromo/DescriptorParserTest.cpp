// Reading descriptors: the version and list rules, what fails a whole document, and the limit
// on entries.
#include <gtest/gtest.h>

#include "crosspromo/DescriptorParser.h"
#include "platform/Log.h"

TEST(DescriptorParser, VersionAndListRules) {
  struct Case {
    const char* json;
    // A list that is not an array, an entry that is not an object or a numeric Id fails the whole
    // document; a missing list or a null title does not.
    bool parses;
    // Anything but a whole number that fits an int reads as 0 without failing the document: "3",
    // 2.5 and 9999999999 all give 0, while -2 is kept.
    int version;
    // An empty object still counts as an entry, so the first row expects 2; the iOS list adds
    // nothing.
    int count;
  } cases[] = {
      {R"({"Version": 3, "AppsList-Android": [{"AppTitle": "A", "IconUrl": "https://i/a.png", "Id": "com.a"}, {}]})",
       true, 3, 2},
      {R"({"AppsList-Android": []})", true, 0, 0},
      {R"({"Version": "3"})", true, 0, 0},
      {R"({"Version": 2.5})", true, 0, 0},
      {R"({"Version": 9999999999})", true, 0, 0},
      {R"({"Version": -2, "AppsList-iOS": [{"Id": "x"}]})", true, -2, 0},
      {R"({"Version": 1, "AppsList-Android": [{"AppTitle": null}]})", true, 1, 1},
      {R"({"Version": 1, "AppsList-Android": {"Id": "x"}})", false, 0, 0},
      {R"({"Version": 1, "AppsList-Android": ["com.a"]})", false, 0, 0},
      {R"({"Version": 1, "AppsList-Android": [{"Id": 42}]})", false, 0, 0},
      {R"([1, 2])", false, 0, 0},
      {R"({"Version": 1, )", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    platform::log::Capture log;
    auto desc = DescriptorParser::parseResponse(c.json, "NativeAds: ", 50);
    ASSERT_EQ(desc.has_value(), c.parses);
    EXPECT_EQ(log.containsError("NativeAds: Json parse error"), !c.parses);
    // A failed parse leaves no descriptor to read, so the version and count in those rows are only
    // fillers.
    if (!desc) continue;
    EXPECT_EQ(desc->Version, c.version);
    EXPECT_EQ(desc->AppsCount, c.count);
    EXPECT_EQ(int(desc->Items.size()), c.count);
  }
  // Relies on the two-entry document staying first in the table; its empty second entry must give
  // an empty Id.
  auto first = DescriptorParser::parseResponse(cases[0].json, "", 50);
  EXPECT_EQ(first->Items[0].AppTitle, "A");
  EXPECT_EQ(first->Items[0].IconUrl, "https://i/a.png");
  EXPECT_EQ(first->Items[0].Id, "com.a");
  EXPECT_EQ(first->Items[1].Id, "");
}

TEST(DescriptorParser, EntriesPastTheLimitAreLeftOut) {
  std::string json = R"({"Version": 1, "AppsList-Android": [)";
  // Ids run from com.a0 to com.a4, so with a limit of 3 the last one kept is com.a2.
  for (int i = 0; i < 5; ++i)
    json += std::string(i ? "," : "") + R"({"Id": "com.a)" + std::to_string(i) + "\"}";
  json += "]}";
  platform::log::Capture log;
  auto desc = DescriptorParser::parseResponse(json, "MoreAppsPage: ", 3);
  ASSERT_TRUE(desc);
  EXPECT_EQ(desc->AppsCount, 3);
  EXPECT_EQ(desc->Items.back().Id, "com.a2");
  EXPECT_TRUE(log.containsError("MoreAppsPage: 5 apps listed; only the first 3 are taken"));
}
