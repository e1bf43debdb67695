// Narrowing an SVG's root element to a band of rows, and laying the bands' rasters together.
#include "engine/render/SvgBands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// The root <svg ...> start tag, attribute by attribute.
struct Root {
  std::size_t open = 0;   // where "<svg" starts
  std::size_t close = 0;  // where the tag's "/>" or ">" starts
  std::vector<std::pair<std::string, std::string>> attributes;

  const std::string* find(const char* name) const {
    for (const auto& [key, value] : attributes)
      if (key == name) return &value;
    return nullptr;
  }
};

bool space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool parseRoot(const std::string& svg, Root& root) {
  root.open = svg.find("<svg");
  if (root.open == std::string::npos) return false;
  std::size_t at = root.open + 4;
  if (at >= svg.size() || !space(svg[at])) return false;
  for (;;) {
    while (at < svg.size() && space(svg[at])) ++at;
    if (at >= svg.size()) return false;
    if (svg[at] == '>' || svg[at] == '/') {
      root.close = at;
      return true;
    }
    const std::size_t name = at;
    while (at < svg.size() && !space(svg[at]) && svg[at] != '=' && svg[at] != '>') ++at;
    std::string key = svg.substr(name, at - name);
    while (at < svg.size() && space(svg[at])) ++at;
    if (key.empty() || at >= svg.size() || svg[at] != '=') return false;
    ++at;
    while (at < svg.size() && space(svg[at])) ++at;
    if (at >= svg.size() || (svg[at] != '"' && svg[at] != '\'')) return false;
    const std::size_t end = svg.find(svg[at], at + 1);
    if (end == std::string::npos) return false;
    root.attributes.emplace_back(std::move(key), svg.substr(at + 1, end - at - 1));
    at = end + 1;
  }
}

// A length in pixels ("600", "600px"); 0 for any other unit or a bad number.
float pixels(const std::string& text) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return 0;
  std::string unit(end);
  while (!unit.empty() && space(unit.back())) unit.pop_back();
  return (unit.empty() || unit == "px") && v > 0 && std::isfinite(v) ? v : 0;
}

bool viewBox(const std::string& text, float v[4]) {
  const char* p = text.c_str();
  for (int i = 0; i < 4; ++i) {
    while (*p == ',' || space(*p)) ++p;
    char* end = nullptr;
    v[i] = std::strtof(p, &end);
    if (end == p || !std::isfinite(v[i])) return false;
    p = end;
  }
  while (*p == ',' || space(*p)) ++p;
  return *p == '\0' && v[2] > 0 && v[3] > 0;
}

// What narrowing needs to know of a picture: its size and its view.
struct Geometry {
  Root root;
  float width = 0, height = 0;  // the picture's own size
  float view[4] = {0, 0, 0, 0};
};

bool geometry(const std::string& svg, Geometry& g) {
  // A percentage anywhere may be a length taken of the view, which a band narrows.
  if (svg.find('%') != std::string::npos || !parseRoot(svg, g.root)) return false;
  const std::string* w = g.root.find("width");
  const std::string* h = g.root.find("height");
  const std::string* box = g.root.find("viewBox");
  if (box && !viewBox(*box, g.view)) return false;
  if (w && h) {
    g.width = pixels(*w);
    g.height = pixels(*h);
  } else if (!w && !h && box) {
    g.width = g.view[2];
    g.height = g.view[3];
  }
  if (!(g.width > 0 && g.height > 0)) return false;
  if (!box) {
    g.view[2] = g.width;
    g.view[3] = g.height;
  }
  // A view of another shape is fitted into the size with margins; bands would not keep them.
  const float sx = g.width / g.view[2], sy = g.height / g.view[3];
  return std::abs(sx - sy) <= 1e-5f * std::max(sx, sy);
}

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(v));
  return text;
}

// The rasteriser's own arithmetic: the scale of a raster `width` wide, and the rows it gets.
SDL_Point rasterSize(float width, float height, int pixelsWide) {
  const float scale = float(pixelsWide) / width;
  return {int(std::ceil(width * scale)), int(std::ceil(height * scale))};
}

}  // namespace

SDL_Point SvgBands::wholeSize(const std::string& svg, int width) {
  Geometry g;
  if (width <= 0 || !geometry(svg, g)) return {0, 0};
  return rasterSize(g.width, g.height, width);
}

std::vector<SvgBands::Band> SvgBands::split(const std::string& svg, int width, int most) {
  Geometry g;
  if (most < 2 || width <= 0 || !geometry(svg, g)) return {};
  const SDL_Point whole = rasterSize(g.width, g.height, width);
  const long bySize = long(whole.x) * long(whole.y) / kBandPixels;
  const int count = int(std::min({long(most), bySize, long(whole.y / kFewestRows)}));
  if (count < 2) return {};
  const float scale = float(width) / g.width;
  const float viewPerUnit = g.view[3] / g.height;  // view units per unit of the picture's size
  // The root tag without the attributes a band sets itself.
  std::string head = "<svg";
  for (const auto& [key, value] : g.root.attributes) {
    if (key == "width" || key == "height" || key == "viewBox" || key == "preserveAspectRatio")
      continue;
    const char quote = value.find('"') == std::string::npos ? '"' : '\'';
    head += " " + key + "=" + quote + value + quote;
  }
  const std::string tail = svg.substr(g.root.close);
  std::vector<Band> bands;
  for (int i = 0; i < count; ++i) {
    Band b;
    b.top = int(long(whole.y) * i / count);
    b.bottom = int(long(whole.y) * (i + 1) / count);
    // One row more than the band needs, so that rounding never leaves it a row short.
    const float top = float(b.top) / scale, rows = float(b.bottom - b.top + 1) / scale;
    b.document = svg.substr(0, g.root.open) + head + " width=\"" + number(g.width) +
                 "\" height=\"" + number(rows) + "\" viewBox=\"" + number(g.view[0]) + " " +
                 number(g.view[1] + top * viewPerUnit) + " " + number(g.view[2]) + " " +
                 number(rows * viewPerUnit) + "\" preserveAspectRatio=\"none\"" + tail;
    bands.push_back(std::move(b));
  }
  return bands;
}

bool SvgBands::place(const Band& band, const SDL_Surface& raster, SDL_Surface& whole) {
  const int rows = band.bottom - band.top;
  if (raster.w != whole.w || raster.h < rows || band.top < 0 || band.bottom > whole.h ||
      raster.format->format != whole.format->format)
    return false;
  const std::size_t bytes = std::size_t(whole.w) * 4;
  for (int y = 0; y < rows; ++y)
    std::memcpy(static_cast<Uint8*>(whole.pixels) + std::size_t(band.top + y) * whole.pitch,
                static_cast<const Uint8*>(raster.pixels) + std::size_t(y) * raster.pitch, bytes);
  return true;
}

}  // namespace engine
