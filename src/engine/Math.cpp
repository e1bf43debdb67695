// Colour parsing for scene files.
#include "engine/Math.h"

namespace engine {

// Reads a hex colour by checking the length and the leading '#', then turning each pair of digits
// into a channel from 0 to 1; without an alpha pair the colour is opaque.
bool Color::parseHex(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  auto hex = [&](std::size_t i, float& v) {
    unsigned value = 0;
    for (std::size_t k = i; k < i + 2; ++k) {
      char ch = text[k];
      // Makes room for the next digit: "80" gives 8, then 128.
      value <<= 4;
      if (ch >= '0' && ch <= '9')
        value |= unsigned(ch - '0');
      else if (ch >= 'a' && ch <= 'f')
        value |= unsigned(ch - 'a' + 10);
      else if (ch >= 'A' && ch <= 'F')
        value |= unsigned(ch - 'A' + 10);
      else
        return false;
    }
    v = float(value) / 255.f;
    return true;
  };
  // Filled locally so that a failure leaves `out` untouched.
  Color c;
  if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b)) return false;
  c.a = 1;
  if (text.size() == 9 && !hex(7, c.a)) return false;
  out = c;
  return true;
}

}  // namespace engine
