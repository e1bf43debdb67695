// Large SVG pictures rasterised in horizontal bands, each band on a core of its own: a frame
// that must rasterise a screen-sized background then waits for one band instead of the whole
// picture on one core. A band is the same document with its root element's height and viewBox
// narrowed to the band's rows, so the rasteriser draws only those rows; the bands are then
// laid one under the other into a surface of the size the whole picture would have had.
//
// Only pictures whose geometry cannot change with the narrowed view are split: a viewBox of
// the same shape as the picture's size (or none), and no length in percent (a percentage
// would be taken of the band's view instead of the picture's).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {

class SvgBands {
 public:
  // Pixels of one band, at least: every band parses the document and flattens all of its
  // shapes again (about a twelfth of a 1358x764 background's time), so a band must be large
  // enough for filling its rows to outweigh that.
  static constexpr long kBandPixels = 1l << 18;
  // Rows of one band, at least.
  static constexpr int kFewestRows = 64;

  struct Band {
    int top = 0, bottom = 0;  // rows of the whole raster, [top, bottom)
    std::string document;     // the SVG to rasterise `width` wide for them
  };

  // The bands of `svg` rasterised `width` pixels wide, at most `most` of them; empty when the
  // picture is too small for two bands, cannot be split (see above) or `most` is below 2.
  static std::vector<Band> split(const std::string& svg, int width, int most);
  // The size of the whole raster of `svg` at `width` (what rasterising it whole gives).
  static SDL_Point wholeSize(const std::string& svg, int width);
  // Copies the band's rows from `raster` (a raster of its document, ABGR8888) into `whole`;
  // false when the raster is not as wide as `whole` or has too few rows.
  static bool place(const Band& band, const SDL_Surface& raster, SDL_Surface& whole);
};

}  // namespace engine
