// Length in seconds of a sound file without decoding it through an audio device, so that
// sources know when their clip ends even with no device open (tests, headless runs).
// WAV goes through SDL's reader; Ogg Vorbis is read from its headers (the sample rate) and
// its last page (the final sample position). Works on the file's bytes (see AssetReader).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The length of the clip in `bytes` (of the file `name`, whose extension says the kind), or
// nothing with `error` set when it cannot be read or is of another kind.
std::optional<double> clipLength(const std::string& bytes, std::string_view name,
                                 std::string& error);

}  // namespace engine
