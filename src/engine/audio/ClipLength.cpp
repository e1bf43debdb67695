// WAV and Ogg Vorbis lengths from their headers.
#include "engine/audio/ClipLength.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

std::uint64_t readLe(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::optional<double> wavLength(const std::filesystem::path& file, std::string& error) {
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &format, &buffer, &bytes)) {
    error = SDL_GetError();
    return std::nullopt;
  }
  SDL_FreeWAV(buffer);
  const double frameBytes = (SDL_AUDIO_BITSIZE(format.format) / 8.0) * format.channels;
  if (format.freq <= 0 || frameBytes <= 0) {
    error = "a WAV file without a sample rate";
    return std::nullopt;
  }
  return bytes / frameBytes / format.freq;
}

std::optional<double> oggLength(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return std::nullopt;
  }
  // The first page holds the Vorbis identification header: a small read at the start.
  unsigned char head[512] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  const auto got = static_cast<std::size_t>(in.gcount());
  if (got < 28 || std::memcmp(head, "OggS", 4) != 0) {
    error = "not an Ogg file";
    return std::nullopt;
  }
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

  // The last page's granule position is the number of samples in the stream. Pages are at
  // most about 64 KiB, so the last one starts within that much of the end.
  in.clear();
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::streamoff>(in.tellg());
  const std::streamoff tailSize = std::min<std::streamoff>(size, 70000);
  std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
  in.seekg(size - tailSize);
  in.read(reinterpret_cast<char*>(tail.data()), tailSize);
  for (std::size_t i = tail.size() >= 14 ? tail.size() - 14 : 0;; --i) {
    if (std::memcmp(tail.data() + i, "OggS", 4) == 0 && tail[i + 4] == 0) {
      const std::uint64_t granule = readLe(tail.data() + i + 6, 8);
      if (granule != ~std::uint64_t{0}) return static_cast<double>(granule) / rate;
    }
    if (i == 0) break;
  }
  error = "an Ogg file without a final page";
  return std::nullopt;
}

}  // namespace

std::optional<double> clipLength(const std::filesystem::path& file, std::string& error) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (!std::filesystem::exists(file)) {
    error = "no such file";
    return std::nullopt;
  }
  if (ext == ".wav") return wavLength(file, error);
  if (ext == ".ogg") return oggLength(file, error);
  error = "only .wav and .ogg clips are played";
  return std::nullopt;
}

}  // namespace engine
