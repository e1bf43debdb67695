// A UI text in its item's rectangle: Comic Neue Bold, white with a brown outline unless told
// otherwise, wrapped to the rectangle's width and placed by its alignment. Sizes are canvas
// pixels; the text is rendered at the window's scale so it stays sharp, and only again when
// its text, size or colours change.
#pragma once

#include <string>

#include "engine/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::pair<const char*, TextAlignment> values[] = {
      {"UpperLeft", TextAlignment::UpperLeft},       {"UpperCenter", TextAlignment::UpperCenter},
      {"UpperRight", TextAlignment::UpperRight},     {"MiddleLeft", TextAlignment::MiddleLeft},
      {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
      {"LowerLeft", TextAlignment::LowerLeft},       {"LowerCenter", TextAlignment::LowerCenter},
      {"LowerRight", TextAlignment::LowerRight}};
};

class Text : public Graphic {
 public:
  static constexpr Color kOutline{0x5D / 255.f, 0x40 / 255.f, 0x37 / 255.f, 1};

  std::string text;
  int fontSize = 48;  // canvas pixels
  TextAlignment alignment = TextAlignment::MiddleCenter;
  Color outlineColor = kOutline;
  float outlineWidth = 4;  // canvas pixels; 0: none
  bool wrap = true;        // break lines at the rectangle's width

  Text() { raycastTarget = false; }  // labels let pointer events through to their button
  void fields(Fields& f) override;
};

}  // namespace engine
