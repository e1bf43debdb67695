// Every JSON reader of hand-edited files (scenes, templates, settings, input scripts) gives
// one clear error naming the file and line, never an uncaught exception or a 50 MB line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ScriptPlayer.h"
#include "engine/SceneLoader.h"
#include "platform/Excerpt.h"
#include "platform/JsonReader.h"
#include "platform/Settings.h"

namespace fs = std::filesystem;

namespace {

// Broken, deeply nested and 50 MiB inputs are fed to the JSON readers, and each must answer with
// one error that names the file and line. The same bad values go first to JsonReader itself and
// then through the script player, the settings and the scene loader, since each of these wraps the
// error in its own type. The bound below applies to the cases with huge values, where an error
// quoting its input whole would be millions of characters long.
constexpr std::size_t kLongestLine = 1000;  // far above any real error line, far below 50 MB

// 50u << 20 is 52428800 characters. The expected "(52428" matches only the leading digits of the
// reported size, because quotes or an exponent add a few bytes to it.
std::string huge(char c) {
  return std::string(50u << 20, c);
}

// The process id in the name keeps test runs at the same time apart, and binary mode writes the
// line breaks exactly as given. The caller removes the file.
fs::path scratch(const std::string& name, const std::string& text) {
  fs::path p = fs::temp_directory_path() / ("salon-json-" + std::to_string(getpid()) + "-" + name);
  std::ofstream(p, std::ios::binary) << text;
  return p;
}

TEST(JsonReader, ErrorsNameTheLineAndColumnAndCutTheValue) {
  struct Case {
    std::string name, text;
    int line;
    std::string reason;
  };
  // 200 nested arrays go well past the limit of 128 levels.
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  const Case cases[] = {
      {"syntax", "{\n  \"a\": 1,\n  \"b\": nope\n}", 3, "invalid literal"},
      {"number overflow", "{\"a\": 1,\n\"b\": 1e999}", 2, "number overflow parsing '1e999'"},
      {"unterminated", "{\"a\":\n\n\"open", 3, "missing closing quote"},
      {"too deep", "{\"a\":\n" + deep + "}", 2, "nested deeper than 128 levels"},
      {"huge value", "{\"a\": \"" + huge('x'), 1, "xxxxxxxx... (52428"},
      {"huge number", "[" + std::string(50u << 20, '9') + "e999]", 1, "99999... (52428"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      platform::JsonReader::parse(c.text, "f.json");
      ADD_FAILURE() << "parsed";
    } catch (const platform::JsonError& e) {
      const std::string what = e.what();
      // The failure messages are cut to 300 characters too, so a failing case does not print
      // megabytes.
      EXPECT_EQ(what.rfind("f.json:" + std::to_string(c.line) + ":", 0), 0u) << what.substr(0, 300);
      EXPECT_NE(what.find(c.reason), std::string::npos) << what.substr(0, 300);
      EXPECT_LT(what.size(), kLongestLine);
    }
  }
  // Exactly 128 levels must parse. The size is 1 because the outermost array holds just the next
  // one.
  EXPECT_EQ(platform::JsonReader::parse(std::string(128, '[') + std::string(128, ']'), "f").size(),
            1u)
      << "the limit itself is allowed";
}

TEST(JsonReader, ExcerptKeepsShortValuesAndCutsBetweenCharacters) {
  EXPECT_EQ(platform::excerpt("short"), "short");
  // Each letter takes two bytes, so a limit of 3 falls inside the second one. The cut moves back
  // to 2 bytes, and the size given is that of the whole value, 6.
  EXPECT_EQ(platform::excerpt("\xC3\xA9\xC3\xA9\xC3\xA9", 3), "\xC3\xA9... (6 bytes)");
}

TEST(JsonReader, InputScriptParseErrorsAndAbsurdValuesNameTheirLine) {
  struct Case {
    std::string script;
    std::string error;
  };
  // A valid line goes before the bad one, so the error has to count lines: 2 after one of them, 3
  // after two.
  const std::string ok = "{\"t\": 0, \"type\": \"back\"}\n";
  // 1e999 already fails in the parser, while 1e9 parses and is then refused by the range check, so
  // the two rows expect different words.
  const Case cases[] = {
      {ok + "{\"t\": 1e999, \"type\": \"back\"}\n", "play.jsonl:2: not a JSON object (column"},
      {ok + "{\"t\": 1e9, \"type\": \"back\"}\n", "play.jsonl:2: \"t\" must be at most 3600"},
      {ok + ok + "{\"t\": 1, \"type\": \"down\", \"x\": 1e300, \"y\": 0}\n",
       "play.jsonl:3: \"x\" and \"y\" must be window pixels"},
      {ok + "{\"t\": 1, \"type\": \"back\", \"" + huge('k') + "\": 1}\n",
       "play.jsonl:2: unknown key \"kkkk"},
      {ok + "{\"t\": 1, \"type\": \"" + huge('d') + "\"}\n", "play.jsonl:2: \"type\" must be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::istringstream in(c.script);
    try {
      app::ScriptPlayer::parse(in, "play.jsonl");
      ADD_FAILURE() << "accepted";
    } catch (const app::ScriptError& e) {
      ASSERT_EQ(e.errors.size(), 1u) << std::string(e.what()).substr(0, 300);
      EXPECT_EQ(e.errors[0].rfind(c.error, 0), 0u) << e.errors[0].substr(0, 300);
      EXPECT_LT(e.errors[0].size(), kLongestLine);
    }
  }
}

TEST(JsonReader, SettingsAndSceneFileErrorsNameFileAndLine) {
  const fs::path settings = scratch("settings.json", "{\n  \"mail\": {\n    \"port\": 1e999\n}}");
  try {
    platform::Settings::load(settings);
    ADD_FAILURE() << "loaded";
  } catch (const std::runtime_error& e) {
    // The path is searched for anywhere in the message, since the settings loader may put words
    // before it. The scene error further down must begin with it.
    EXPECT_NE(std::string(e.what()).find(settings.string() + ":3:"), std::string::npos) << e.what();
  }
  // The doubled comma is on the second line of the file, which is where the error must point.
  const fs::path scene = scratch("scene.json", "{\"objects\": [\n{\"name\": \"A\",,}]}");
  try {
    engine::SceneLoader::readFile(scene.string());
    ADD_FAILURE() << "read";
  } catch (const engine::SceneError& e) {
    ASSERT_EQ(e.errors.size(), 1u);
    EXPECT_EQ(e.errors[0].rfind(scene.string() + ":2:", 0), 0u) << e.errors[0];
  }
  fs::remove(settings);
  fs::remove(scene);
}

}  // namespace
