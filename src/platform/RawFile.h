// Whole-file reads (and the data folder's whole-file writes) through SDL's file layer.
// SDL_RWFromFile reads the desktop's files and, on Android, a relative path from inside the app's
// package (its assets folder), which the C++ file streams cannot see. The engine's AssetReader is
// built on this; platform code that reads a file the user names (a settings override) uses it
// directly. Call it from the main thread only: SDL's file layer on Android goes through the Java
// side of the main thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class RawFile {
 public:
  static constexpr std::size_t kAnySize = static_cast<std::size_t>(-1);
  // The file's bytes; std::nullopt with `error` set ("no such file", SDL's reason, "it is a
  // folder", "it is not a regular file" for a FIFO or a device, which would hang the reader or
  // feed it without end, "it is larger than the limit of N bytes").
  static std::optional<std::string> read(const std::string& path, std::string& error,
                                         std::size_t maxBytes = kAnySize);
  // At most `maxBytes` from the start of the file (headers that tell a picture's size).
  static std::optional<std::string> readHead(const std::string& path, std::size_t maxBytes,
                                             std::string& error);
  // Whether the file can be opened for reading.
  static bool exists(const std::string& path);
  // Whether something other than a plain file stands at `path` (a FIFO would hang a reader and
  // a device such as /dev/zero feed it without end); false where nothing is, and for files
  // inside an Android package, which are not on the disk.
  static bool isIrregular(const std::filesystem::path& path);

  // Replaces the file with `bytes` as one step: they are written to "<path>.tmp" first, which
  // is then renamed over the file, so a process killed mid-write leaves the old file (or none)
  // and never half of the new one. False with `error` set when it could not be done; the old
  // file is then left as it was.
  static bool replace(const std::string& path, std::string_view bytes, std::string& error);
  // Deletes the file; false with `error` set when it exists and could not be deleted.
  static bool remove(const std::string& path, std::string& error);
};

}  // namespace platform
