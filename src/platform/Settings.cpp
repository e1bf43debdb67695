// Settings loading: base file, override file, then environment variables.
#include "platform/Settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "platform/Excerpt.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"
#include "platform/RawFile.h"

namespace platform {
namespace {

using nlohmann::json;

json parse(const std::string& text, const std::string& name) {
  json doc;
  try {
    doc = JsonReader::parse(text, name);
  } catch (const JsonError& e) {
    throw std::runtime_error(fmt::format("Settings file {}:{}:{} is not valid JSON: {}", name,
                                         e.line, e.column, e.reason));
  }
  // Merging, the environment pass and the lookups all work by key, so an array or a bare value at
  // the top is refused here.
  if (!doc.is_object())
    throw std::runtime_error(
        fmt::format("Settings file {} must hold a JSON object at the top", name));
  return doc;
}

json readFile(const std::filesystem::path& file) {
  std::string error;
  auto text = RawFile::read(file.string(), error, Settings::kMaxFileBytes);
  if (!text)
    throw std::runtime_error(
        fmt::format("Settings file {} cannot be read: {}", file.string(), error));
  return parse(*text, file.string());
}

// The overlay's values move into the base rather than being copied. Both documents came
// through JsonReader, so the recursion is no deeper than its limit.
void merge(json& base, json& overlay) {
  // Only two objects under the same key are merged; anything else in the overlay, arrays and null
  // included, replaces the base value whole. For example, {"a":{"x":1,"y":2}} overlaid with
  // {"a":{"x":5}} gives {"a":{"x":5,"y":2}}.
  for (auto& [key, value] : overlay.items()) {
    auto it = base.find(key);
    if (it != base.end() && it->is_object() && value.is_object())
      merge(*it, value);
    else
      base[key] = std::move(value);
  }
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Succeeds only when the whole text is one number that fits T: "12ab", " 12", "+12" and an empty
// text all fail.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The environment value read as the type the key already has, so "587" stays a number.
json fromEnvironment(const json& current, const std::string& text, const std::string& variable) {
  auto wrongType = [&](std::string_view expected) {
    return std::runtime_error(
        fmt::format("Environment variable {} must be {}", variable, expected));
  };
  // The type is that of the value after the override file was merged, so an override that changes
  // a key's type also changes what the variable may hold.
  switch (current.type()) {
    case json::value_t::boolean: {
      const std::string v = lower(text);
      if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
      if (v == "false" || v == "0" || v == "no" || v == "off") return false;
      throw wrongType("true or false");
    }
    case json::value_t::number_integer: {
      std::int64_t v = 0;
      if (!parseNumber(text, v)) throw wrongType("a whole number");
      return v;
    }
    // A key held as unsigned refuses "-1", since from_chars accepts a minus sign only for signed
    // types.
    case json::value_t::number_unsigned: {
      std::uint64_t v = 0;
      if (!parseNumber(text, v)) throw wrongType("a whole number of zero or more");
      return v;
    }
    case json::value_t::number_float: {
      double v = 0;
      if (!parseNumber(text, v)) throw wrongType("a number");
      return v;
    }
    case json::value_t::array: {
      // With exceptions off, bad JSON comes back as a discarded value, which is no array, so it
      // ends in the same error as JSON of another type.
      json v = json::parse(text, nullptr, false);
      if (!v.is_array()) throw wrongType("a JSON array");
      return v;
    }
    // Strings take the text as it is, and so does a key whose current value is null.
    default:
      return text;
  }
}

// Walks the document's own keys and looks up a variable for each leaf, so a variable can change an
// existing setting but never add one. Values are assigned in place and no key is inserted, which
// keeps the iteration valid.
void applyEnvironment(json& node, const std::string& prefix) {
  for (auto& [key, value] : node.items()) {
    const std::string path = prefix.empty() ? key : prefix + "." + key;
    if (value.is_object()) {
      applyEnvironment(value, path);
      continue;
    }
    const std::string variable = Settings::environmentName(path);
    const char* text = std::getenv(variable.c_str());
    // A variable that is set but empty still counts: it empties a string setting and is an error
    // for a number.
    if (!text) continue;
    value = fromEnvironment(value, text, variable);
    log::info("Settings: {} taken from {}", path, variable);
  }
}

void redact(json& node) {
  if (!node.is_object()) return;
  for (auto& [key, value] : node.items()) {
    // The key is tested before going deeper, so an object under a matching key is replaced whole
    // and not searched.
    if (Settings::isSecretKey(key))
      value = "***";
    else
      redact(value);
  }
}

}  // namespace

Settings Settings::load(const std::filesystem::path& baseFile,
                        const std::filesystem::path& overrideFile) {
  return fromBase(readFile(baseFile), overrideFile);
}

Settings Settings::load(const std::string& baseText, const std::string& baseName,
                        const std::filesystem::path& overrideFile) {
  return fromBase(parse(baseText, baseName), overrideFile);
}

Settings::Settings(nlohmann::json doc)
    : doc_(std::make_shared<const nlohmann::json>(std::move(doc))) {}

// The order sets the precedence: the override file beats the base, and the environment beats both.
// An empty path means no override, but a named file that can't be read throws.
Settings Settings::fromBase(nlohmann::json doc, const std::filesystem::path& overrideFile) {
  if (!overrideFile.empty()) {
    nlohmann::json overlay = readFile(overrideFile);
    merge(doc, overlay);
  }
  applyEnvironment(doc, {});
  return Settings(std::move(doc));
}

// Takes the document as given, with no override file or environment applied. It need not be an
// object; find then returns null for every path.
Settings Settings::fromJson(nlohmann::json doc) {
  // Held to the file reader's limit, so redacting and describing stay within the stack.
  if (auto place = JsonReader::tooDeep(doc))
    throw std::runtime_error(fmt::format("Settings nested deeper than {} levels at {}",
                                         JsonReader::kMaxDepth, excerpt(*place, 240)));
  return Settings(std::move(doc));
}

// Follows the dotted path one object at a time: "network.internet" looks up "network", then
// "internet" inside it. A key that itself contains a dot can't be reached. The result points into
// the document and is valid only as long as that lives.
const nlohmann::json* Settings::find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const nlohmann::json* node = doc_.get();
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    const std::string part(path.substr(start, dot == std::string_view::npos ? dot : dot - start));
    // Reached when the path goes on below a plain value or an array; the setting then counts as
    // missing.
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    if (dot == std::string_view::npos) return node;
    start = dot + 1;
  }
}

std::string Settings::getString(std::string_view path, std::string_view def) const {
  const nlohmann::json* v = find(path);
  return v && v->is_string() ? v->get<std::string>() : std::string(def);
}

int Settings::getInt(std::string_view path, int def) const {
  const nlohmann::json* v = find(path);
  if (!v) return def;
  // Unsigned must be tested first, because is_number_integer is true for unsigned values as well,
  // and a huge one would turn negative as int64. Out-of-range numbers give the default rather than
  // a clamped value: 3000000000 reads as def. So does a float, even 5.0.
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u)
                                                                            : def;
  }
  if (v->is_number_integer()) {
    const auto i = v->get<std::int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()
               ? static_cast<int>(i)
               : def;
  }
  return def;
}

bool Settings::getBool(std::string_view path, bool def) const {
  const nlohmann::json* v = find(path);
  return v && v->is_boolean() ? v->get<bool>() : def;
}

bool Settings::has(std::string_view path) const {
  return find(path) != nullptr;
}

const nlohmann::json& Settings::json() const {
  return *doc_;
}

std::string Settings::describeRedacted() const {
  // Redaction overwrites values, so it works on a copy and the live settings keep theirs.
  nlohmann::json copy = *doc_;
  redact(copy);
  return copy.dump(2);
}

bool Settings::isSecretKey(std::string_view key) {
  const std::string k = lower(key);
  // Matches anywhere in the lower-cased key, so "apiKey" and "accountName" are hidden, and so is
  // "keyboard".
  for (const char* word : {"password", "secret", "token", "key", "account"})
    if (k.find(word) != std::string::npos) return true;
  return false;
}

// Every character other than a letter or digit becomes an underscore: "network.internet" gives
// SALON_NETWORK_INTERNET. Paths such as "a.b" and "a_b" therefore share one variable, which sets
// both.
std::string Settings::environmentName(std::string_view path) {
  std::string name = "SALON_";
  for (unsigned char c : path) name += std::isalnum(c) ? static_cast<char>(std::toupper(c)) : '_';
  return name;
}

}  // namespace platform
