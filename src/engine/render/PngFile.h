// RGB pictures as PNG files: written as 24-bit RGB without alpha (SDL_image's encoder), and
// read back from a file outside the assets (a saved screenshot).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/RgbPicture.h"

namespace engine {

class PngFile {
 public:
  // Writes `picture` to `file`, replacing a file of that name; the folder must exist. False,
  // with `error` set to the reason, when the picture is empty or the file cannot be written.
  static bool write(const RgbPicture& picture, const std::filesystem::path& file,
                    std::string& error);
  // The picture in `file`, converted to RGB; nothing, with `error` set, when it cannot be read.
  static std::optional<RgbPicture> read(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
