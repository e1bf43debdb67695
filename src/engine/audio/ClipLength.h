// Length in seconds of a sound file without decoding it through an audio device, so that
// sources know when their clip ends even with no device open (tests, headless runs).
// WAV goes through SDL's reader; Ogg Vorbis is read from its headers (the sample rate) and
// its last page (the final sample position).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The length, or nothing with `error` set when the file cannot be read or is of another kind.
std::optional<double> clipLength(const std::filesystem::path& file, std::string& error);

}  // namespace engine
