// Picture sizes from SVG attributes and PNG headers.
#include "engine/render/ArtInfo.h"

#include <cstdlib>
#include <unordered_map>

#include "engine/Runtime.h"

namespace engine {
namespace {

std::unordered_map<std::string, Vec2>& cache() {
  static std::unordered_map<std::string, Vec2> sizes;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    // A test may rewrite a fixture between runtimes; sizes are read again after a teardown.
    Runtime::onTeardown([] { sizes.clear(); });
  }
  return sizes;
}

// The value of attribute `name` inside the <svg ...> start tag, or empty.
std::string attribute(const std::string& tag, const char* name) {
  std::string key = std::string(" ") + name + "=";
  for (std::size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
    std::size_t q = at + key.size();
    if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) continue;
    std::size_t end = tag.find(tag[q], q + 1);
    if (end == std::string::npos) return {};
    return tag.substr(q + 1, end - q - 1);
  }
  return {};
}

// "600", "600px", "600.5": a length in pixels; 0 for percentages and other units.
float length(const std::string& text) {
  if (text.empty()) return 0;
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  std::string unit(end ? end : "");
  if (!unit.empty() && unit != "px") return 0;
  return v > 0 ? v : 0;
}

Vec2 pngSize(const std::string& bytes) {
  // Signature (8 bytes), IHDR length and type (8), then width and height, big-endian.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {};
  auto u32 = [&](std::size_t i) {
    return (unsigned(static_cast<unsigned char>(bytes[i])) << 24) |
           (unsigned(static_cast<unsigned char>(bytes[i + 1])) << 16) |
           (unsigned(static_cast<unsigned char>(bytes[i + 2])) << 8) |
           unsigned(static_cast<unsigned char>(bytes[i + 3]));
  };
  return {float(u32(16)), float(u32(20))};
}

}  // namespace

bool ArtInfo::isSvg(const std::string& path) {
  return path.size() >= 4 && (path.compare(path.size() - 4, 4, ".svg") == 0 ||
                              path.compare(path.size() - 4, 4, ".SVG") == 0);
}

Vec2 ArtInfo::svgSize(const std::string& text) {
  std::size_t open = text.find("<svg");
  if (open == std::string::npos) return {};
  std::size_t close = text.find('>', open);
  std::string tag =
      text.substr(open, close == std::string::npos ? std::string::npos : close - open);
  for (char& c : tag)
    if (c == '\n' || c == '\t' || c == '\r') c = ' ';
  float w = length(attribute(tag, "width")), h = length(attribute(tag, "height"));
  if (w > 0 && h > 0) return {w, h};
  std::string box = attribute(tag, "viewBox");
  float v[4] = {0, 0, 0, 0};
  const char* p = box.c_str();
  for (float& value : v) {
    char* end = nullptr;
    value = std::strtof(p, &end);
    if (end == p) return {};
    p = end;
    while (*p == ',' || *p == ' ') ++p;
  }
  if (v[2] <= 0 || v[3] <= 0) return {};
  return {v[2], v[3]};
}

Vec2 ArtInfo::sizeOf(const std::string& bytes, bool svg) {
  return svg ? svgSize(bytes) : pngSize(bytes);
}

Vec2 ArtInfo::pixelSize(const AssetReader& assets, const std::string& asset) {
  auto& sizes = cache();
  const std::string key = (assets.root() / asset).string();
  if (auto it = sizes.find(key); it != sizes.end()) return it->second;
  // The SVG start tag is near the top (comments before it are short); a PNG's size is in its
  // first 24 bytes.
  const bool svg = isSvg(asset);
  std::string error;
  auto head = assets.head(asset, svg ? 4096 : 24, error);
  const Vec2 size = head ? sizeOf(*head, svg) : Vec2{};
  sizes.emplace(key, size);
  return size;
}

void ArtInfo::clearCache() {
  cache().clear();
}

Vec2 NaturalSize::of(const AssetReader& assets, const std::string& path) const {
  if (path.empty()) return {};
  if (path_ != path) {
    path_ = path;
    size_ = ArtInfo::pixelSize(assets, path) / ArtInfo::kPixelsPerUnit;
  }
  return size_;
}

}  // namespace engine
