// JSON parsing with positions, cut messages and a depth limit, through nlohmann's SAX parser.
#include "platform/JsonReader.h"

#include <fstream>
#include <iterator>

#include "platform/Excerpt.h"

namespace platform {
namespace {

using nlohmann::json;

// The DOM builder with two changes: errors are recorded instead of thrown, and nesting past
// the limit stops the parse.
class Builder : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<json>;
  explicit Builder(json& root) : Base(root, false) {}

  bool start_object(std::size_t n) { return deeper() && Base::start_object(n); }
  bool start_array(std::size_t n) { return deeper() && Base::start_array(n); }
  bool end_object() {
    --depth_;
    return Base::end_object();
  }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
    failed = true;
    this->position = position;
    reason = describe(ex.what(), token);
    return false;
  }

  bool failed = false, tooDeep = false;
  std::size_t position = 0;
  std::string reason;

 private:
  bool deeper() {
    if (++depth_ <= JsonReader::kMaxDepth) return true;
    failed = tooDeep = true;
    reason = "nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels";
    return false;
  }
  // nlohmann's text without its "[json.exception...]" tag and its own (byte-based) position,
  // and with the token it read cut short.
  static std::string describe(std::string text, const std::string& token) {
    if (text.rfind("[json.exception.", 0) == 0)
      if (auto close = text.find("] "); close != std::string::npos) text.erase(0, close + 2);
    if (text.rfind("parse error", 0) == 0)
      if (auto colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
    if (token.size() > kExcerptBytes)
      if (auto at = text.find(token); at != std::string::npos)
        text.replace(at, token.size(), excerpt(token));
    return excerpt(text, 4 * kExcerptBytes);
  }

  int depth_ = 0;
};

// Where the bracket that goes past the depth limit stands (the SAX parser does not say).
std::size_t tooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonReader::kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

}  // namespace

JsonError::JsonError(const std::string& name, int l, int c, std::string r)
    : std::runtime_error(name + ":" + std::to_string(l) + ":" + std::to_string(c) + ": " + r),
      line(l),
      column(c),
      reason(std::move(r)) {}

json JsonReader::parse(std::string_view text, const std::string& name, int firstLine) {
  json root;
  Builder builder(root);
  json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true);
  if (!builder.failed) return root;
  // The parser counts bytes; people count lines.
  const std::size_t at =
      builder.tooDeep ? tooDeepAt(text) : std::min(builder.position, text.size());
  int line = firstLine;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < at; ++i)
    if (text[i] == '\n') ++line, lineStart = i + 1;
  const int column = static_cast<int>(at - lineStart) + 1;
  throw JsonError(name, line, column, builder.reason);
}

json JsonReader::parseFile(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(file, ec))
    throw std::runtime_error(name + ": cannot be read");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parse(text, name);
}

}  // namespace platform
