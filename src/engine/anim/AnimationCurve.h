// One animated property of one object in a clip: keys in time order, sampled linearly or in
// steps. In scene files:
//   {"target": "Lid/Knob", "property": "localPosition", "interpolation": "linear",
//    "keys": [{"t": 0, "value": [0, 0]}, {"t": 0.3, "value": [0, 1.2]}]}
// target: "" (the animator's object) or a child path. property and key values:
//   position, localPosition  [x, y] (z kept) or [x, y, z]; position is in world units
//   rotation                 degrees about z, or [x, y, z]
//   scale                    a number (uniform), [x, y] (z kept) or [x, y, z]
//   color                    "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] (a Tintable)
//   alpha                    a number (the alpha of a Tintable, its colour kept)
//   sprite                   a sprite path, always stepped (a SpriteSwappable)
#pragma once

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Fields.h"

namespace engine {

class AnimationCurve {
 public:
  enum class Property { Position, LocalPosition, Rotation, Scale, Color, Alpha, Sprite };
  enum class Interpolation { Linear, Step };

  // A key's value as written; prepare() checks it against the property and brings every key
  // of the curve to one width.
  struct Value {
    float v[4] = {0, 0, 0, 0};
    int count = 0;     // numbers given; 0 for a text value
    std::string text;  // a colour before prepare(), or a sprite path
    SpriteAsset sprite;
  };
  struct Key {
    float t = 0;
    Value value;
    void fields(Fields& f);
  };

  std::string target;
  Property property = Property::LocalPosition;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Key> keys;

  void fields(Fields& f);

  // Checks the keys (at least one, in time order, values that fit the property) and brings
  // them to one form. Returns an empty text when the curve is usable; otherwise the error,
  // with `where` set to the offending field ("keys[2].value"). Safe to call again.
  std::string prepare(std::string* where = nullptr);
  bool prepared() const { return prepared_; }

  float endTime() const { return keys.empty() ? 0.f : keys.back().t; }
  // Numbers written by each key after prepare(): 1 to 4.
  int width() const { return keys.empty() ? 0 : keys.front().value.count; }
  // The value at `t` into `out` (width() numbers), clamped to the first and last keys.
  void sample(float t, float out[4]) const;
  // The index of the key in force at `t` (the last key at or before it).
  std::size_t keyIndexAt(float t) const;

 private:
  bool prepared_ = false;
};

template <>
struct EnumNames<AnimationCurve::Property> {
  static constexpr std::pair<const char*, AnimationCurve::Property> values[] = {
      {"position", AnimationCurve::Property::Position},
      {"localPosition", AnimationCurve::Property::LocalPosition},
      {"rotation", AnimationCurve::Property::Rotation},
      {"scale", AnimationCurve::Property::Scale},
      {"color", AnimationCurve::Property::Color},
      {"alpha", AnimationCurve::Property::Alpha},
      {"sprite", AnimationCurve::Property::Sprite}};
};

template <>
struct EnumNames<AnimationCurve::Interpolation> {
  static constexpr std::pair<const char*, AnimationCurve::Interpolation> values[] = {
      {"linear", AnimationCurve::Interpolation::Linear},
      {"step", AnimationCurve::Interpolation::Step}};
};

template <>
struct FieldCodec<AnimationCurve::Value> : NoRemap<AnimationCurve::Value> {
  static void read(const nlohmann::json& j, AnimationCurve::Value& v, LoadContext& ctx,
                   const std::string& path);
};

// Reads the curve and checks its keys against its property, so that a bad key is a load
// error that names the key.
template <>
struct FieldCodec<AnimationCurve> : NoRemap<AnimationCurve> {
  static void read(const nlohmann::json& j, AnimationCurve& v, LoadContext& ctx,
                   const std::string& path);
};

}  // namespace engine
