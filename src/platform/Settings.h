// The game's fixed configuration: links, identifiers, remote addresses and mail settings, read
// from assets/settings.json with an optional override file and environment overrides on top, so
// secrets never need to live in the shipped file. The document is held behind a pointer, so that
// the sources that only read a value need not compile the JSON library.
#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace platform {

class Settings {
 public:
  // A settings file is a few kilobytes; one larger than this is refused unread.
  static constexpr std::size_t kMaxFileBytes = 1u << 20;

  // Loads the base file, then overlays `overrideFile` if given (its keys replace base keys;
  // nested objects merge), then environment overrides: for a key path "mail.password" the
  // variable SALON_MAIL_PASSWORD replaces it (upper-case, dots and dashes become underscores).
  // Only keys present in the files can be overridden, and the value is read as the key's type
  // (number, true/false, text). Errors (missing file, invalid JSON, an environment value of the
  // wrong type) throw std::runtime_error naming the file or variable.
  static Settings load(const std::filesystem::path& baseFile,
                       const std::filesystem::path& overrideFile = {});
  // The same with the base file's text already read (the game reads its shipped settings
  // through its asset reader); `baseName` names it in errors.
  static Settings load(const std::string& baseText, const std::string& baseName,
                       const std::filesystem::path& overrideFile = {});
  static Settings fromJson(nlohmann::json doc);  // tests

  // Paths are dot-separated ("mail.host"). A missing key, or one holding another type, reads
  // the default.
  std::string getString(std::string_view path, std::string_view def = {}) const;
  int getInt(std::string_view path, int def = 0) const;
  bool getBool(std::string_view path, bool def = false) const;
  bool has(std::string_view path) const;
  const nlohmann::json& json() const;

  // The settings as text for logs and --help: every value whose key contains "password",
  // "secret", "token", "key" or "account" (case-insensitive) is shown as "***".
  std::string describeRedacted() const;
  static bool isSecretKey(std::string_view key);

  // The environment variable that overrides a key path: "mail.password" -> SALON_MAIL_PASSWORD.
  static std::string environmentName(std::string_view path);

 private:
  explicit Settings(nlohmann::json doc);
  static Settings fromBase(nlohmann::json doc, const std::filesystem::path& overrideFile);
  const nlohmann::json* find(std::string_view path) const;

  // Never changed once made: copies of the settings share it.
  std::shared_ptr<const nlohmann::json> doc_;
};

}  // namespace platform
