// Reads the JSON of the game's hand-edited files (scenes, templates, settings, input scripts).
// Every failure is one clear line: the file, the line and column, what is wrong, and the
// offending text cut short. Numbers too large for a double and documents nested deeper than
// kMaxDepth are refused here like any other syntax error, so no reader meets them later.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

struct JsonError : std::runtime_error {
  // what(): "<name>:<line>:<column>: <reason>".
  JsonError(const std::string& name, int line, int column, std::string reason);
  int line, column;
  std::string reason;
};

class JsonReader {
 public:
  // Deep enough for any scene a person writes (a character is about twenty levels), shallow
  // enough that every recursive reader stays far from the end of its stack.
  static constexpr int kMaxDepth = 128;

  // Parses `text` (named `name` in errors; its first line is `firstLine`). Throws JsonError.
  static nlohmann::json parse(std::string_view text, const std::string& name, int firstLine = 1);
  // Reads and parses a file: JsonError for its text, std::runtime_error when it cannot be read.
  static nlohmann::json parseFile(const std::filesystem::path& file, const std::string& name);
};

}  // namespace platform
