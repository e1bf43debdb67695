// WAV and Ogg Vorbis lengths from their headers.
#include "engine/audio/ClipLength.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Assembles a little-endian number by starting at the highest byte and shifting, so the host's own
// byte order does not matter: 44 AC 00 00 gives 0xAC44, which is 44100.
std::uint64_t readLe(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::optional<double> wavLength(const std::string& data, std::string& error) {
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &buffer, &bytes)) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // Only the byte count and the format are needed below, so the samples are released before the
  // check that can return early.
  SDL_FreeWAV(buffer);
  // One frame is a sample for every channel: 16-bit stereo takes 4 bytes, so 176400 bytes at 44100
  // Hz last 1 second.
  const double frameBytes = (SDL_AUDIO_BITSIZE(format.format) / 8.0) * format.channels;
  if (format.freq <= 0 || frameBytes <= 0) {
    error = "a WAV file without a sample rate";
    return std::nullopt;
  }
  return bytes / frameBytes / format.freq;
}

std::optional<double> oggLength(const std::string& data, std::string& error) {
  // The first page holds the Vorbis identification header.
  const auto* head = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t got = data.size();
  if (got < 28 || std::memcmp(head, "OggS", 4) != 0) {
    error = "not an Ogg file";
    return std::nullopt;
  }
  // The page header is 27 bytes plus a segment table whose size is in byte 26. With one segment
  // the packet starts at 28 and its sample rate at 40.
  const std::size_t packet = 27 + head[26];
  if (packet + 16 > got || head[packet] != 1 || std::memcmp(head + packet + 1, "vorbis", 6) != 0) {
    error = "an Ogg file that is not Vorbis";
    return std::nullopt;
  }
  const auto rate = static_cast<double>(readLe(head + packet + 12, 4));
  if (rate <= 0) {
    error = "a Vorbis stream without a sample rate";
    return std::nullopt;
  }

  // The last page's granule position is the number of samples in the stream.
  for (std::size_t i = got >= 14 ? got - 14 : 0;; --i) {
    if (std::memcmp(head + i, "OggS", 4) == 0 && head[i + 4] == 0) {
      const std::uint64_t granule = readLe(head + i + 6, 8);
      // A granule of all ones means that no packet ends on that page, so the backward search goes
      // on to an earlier one. 132300 samples at 44100 Hz give 3 seconds.
      if (granule != ~std::uint64_t{0}) return static_cast<double>(granule) / rate;
    }
    if (i == 0) break;
  }
  error = "an Ogg file without a final page";
  return std::nullopt;
}

}  // namespace

std::optional<double> clipLength(const std::string& bytes, std::string_view name,
                                 std::string& error) {
  // Without a dot rfind returns npos, which min turns into the name's length; substr then yields
  // an empty extension instead of throwing.
  std::string ext(name.substr(std::min(name.size(), name.rfind('.'))));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (ext == ".wav") return wavLength(bytes, error);
  if (ext == ".ogg") return oggLength(bytes, error);
  error = "only .wav and .ogg clips are played";
  return std::nullopt;
}

}  // namespace engine
