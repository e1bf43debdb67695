// SDL_RWops reads of whole files and file heads, and whole-file replacement.
#include "platform/RawFile.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace platform {
namespace {

// SDL opens a desktop folder as if it were an empty file; say what it is instead. (Inside an
// Android package there are no folders to open, and the check finds nothing.)
bool isFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

SDL_RWops* open(const std::string& path, std::string& error) {
  if (isFolder(path)) {
    error = "it is a folder";
    return nullptr;
  }
  // Refused before it is opened: opening a FIFO already waits for a writer.
  if (RawFile::isIrregular(path)) {
    error = "it is not a regular file";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) error = SDL_GetError();
  return rw;
}

}  // namespace

std::optional<std::string> RawFile::read(const std::string& path, std::string& error,
                                         std::size_t maxBytes) {
  if (maxBytes != kAnySize) {
    // One byte more than the limit tells a file that is too long, without reading it all.
    auto head = readHead(path, maxBytes + 1, error);
    if (head && head->size() > maxBytes) {
      error = "it is larger than the limit of " + std::to_string(maxBytes) + " bytes";
      return std::nullopt;
    }
    return head;
  }
  SDL_RWops* rw = open(path, error);
  if (!rw) return std::nullopt;
  std::size_t size = 0;
  void* data = SDL_LoadFile_RW(rw, &size, 1);
  if (!data) {
    error = SDL_GetError();
    return std::nullopt;
  }
  std::string bytes(static_cast<const char*>(data), size);
  SDL_free(data);
  return bytes;
}

std::optional<std::string> RawFile::readHead(const std::string& path, std::size_t maxBytes,
                                             std::string& error) {
  SDL_RWops* rw = open(path, error);
  if (!rw) return std::nullopt;
  std::string head(maxBytes, '\0');
  std::size_t got = 0;
  while (got < maxBytes) {
    const std::size_t n = SDL_RWread(rw, head.data() + got, 1, maxBytes - got);
    if (n == 0) break;
    got += n;
  }
  SDL_RWclose(rw);
  head.resize(got);
  return head;
}

bool RawFile::exists(const std::string& path) {
  std::string ignored;
  SDL_RWops* rw = open(path, ignored);
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

bool RawFile::isIrregular(const std::filesystem::path& path) {
  std::error_code ec;
  const auto st = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st);
}

bool RawFile::replace(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temp = path + ".tmp";
  SDL_RWops* rw = SDL_RWFromFile(temp.c_str(), "wb");
  if (!rw) {
    error = "cannot open " + temp + ": " + SDL_GetError();
    return false;
  }
  const std::size_t wrote = bytes.empty() ? 0 : SDL_RWwrite(rw, bytes.data(), 1, bytes.size());
  // A full disk may only show at the close, when the last buffer goes out.
  const bool closed = SDL_RWclose(rw) == 0;
  std::error_code ec;
  if (wrote != bytes.size() || !closed) {
    error = "cannot write " + temp + ": " + SDL_GetError();
    std::filesystem::remove(temp, ec);
    return false;
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot rename " + temp + " to " + path + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool RawFile::remove(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (ec) error = "cannot delete " + path + ": " + ec.message();
  return !ec;
}

}  // namespace platform
