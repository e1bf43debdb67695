// Curve keys: reading, checking against the property, sampling.
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

// Turns the keys of a curve from JSON into checked values of one width and works out the value at
// a given time. Reading first stores what was written, as numbers or text; the curve's codec then
// calls prepare(), which fits each key to the property. sample() relies on that result: it takes
// the order and width of the keys on trust, so a curve built or changed in code needs prepare()
// before it is sampled.
void AnimationCurve::Key::fields(Fields& f) {
  f("t", t);
  f("value", value);
}

void AnimationCurve::fields(Fields& f) {
  f("target", target);
  f("property", property);
  f("interpolation", interpolation);
  f("keys", keys);
  // Freshly read keys are in their written form again; with the old flag still set, prepare()
  // would return early and leave them unchecked.
  if (f.mode() == Fields::Mode::Read) prepared_ = false;
}

void FieldCodec<AnimationCurve::Value>::read(const nlohmann::json& j, AnimationCurve::Value& v,
                                             LoadContext& ctx, const std::string& path) {
  v = {};
  if (j.is_number()) {
    v.v[0] = j.get<float>();
    v.count = 1;
    return;
  }
  if (j.is_string()) {
    v.text = j.get<std::string>();
    return;
  }
  // Four is the size of v, and an empty list is refused because a count of 0 marks a text value.
  if (j.is_array() && !j.empty() && j.size() <= 4 &&
      std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_number(); })) {
    for (std::size_t i = 0; i < j.size(); ++i) v.v[i] = j[i].get<float>();
    v.count = static_cast<int>(j.size());
    return;
  }
  ctx.error(path, "expected a number, a list of 1 to 4 numbers or a text, got " + detail::shown(j));
}

void FieldCodec<AnimationCurve>::read(const nlohmann::json& j, AnimationCurve& v, LoadContext& ctx,
                                      const std::string& path) {
  readObjectFields(j, v, ctx, path);
  if (!j.is_object()) return;
  std::string where;
  std::string problem = v.prepare(&where);
  // Stops at the first bad key, since the keys after it have not been normalised.
  if (!problem.empty()) return ctx.error(path + (where.empty() ? "" : "." + where), problem);
  if (v.property == AnimationCurve::Property::Sprite) {
    for (std::size_t i = 0; i < v.keys.size(); ++i)
      if (!ctx.assetExists(v.keys[i].value.text))
        ctx.error(path + ".keys[" + std::to_string(i) + "].value",
                  "missing asset " + v.keys[i].value.text);
  }
}

namespace {
// The width a property's keys take after prepare(), given what was written; 0 when the
// value does not fit the property.
int normalise(AnimationCurve::Property property, AnimationCurve::Value& value) {
  using P = AnimationCurve::Property;
  const int n = value.count;
  const bool text = n == 0;
  switch (property) {
    // Two numbers stay two, not padded with a zero, because applyPose() keeps the object's own z
    // for that width.
    case P::Position:
    case P::LocalPosition:
      return !text && (n == 2 || n == 3) ? n : 0;
    case P::Rotation:
      return !text && (n == 1 || n == 3) ? n : 0;
    case P::Scale:
      if (!text && n == 1) {
        // A uniform 1.2 becomes 1.2, 1.2, 1.2 with width 3, so it can share a curve with [x, y, z]
        // keys but not with [x, y] keys.
        value.v[1] = value.v[2] = value.v[0];
        return value.count = 3;
      }
      return !text && (n == 2 || n == 3) ? n : 0;
    // Every accepted colour ends as four numbers, so hex, three-number and four-number keys can be
    // mixed in one curve.
    case P::Color: {
      if (text) {
        Color c;
        if (!Color::parseHex(value.text, c)) return 0;
        value.v[0] = c.r, value.v[1] = c.g, value.v[2] = c.b, value.v[3] = c.a;
        value.text.clear();
        return value.count = 4;
      }
      if (n == 3) {
        value.v[3] = 1;
        return value.count = 4;
      }
      return n == 4 ? 4 : 0;
    }
    case P::Alpha:
      return !text && n == 1 ? 1 : 0;
    case P::Sprite:
      if (!text || value.text.empty()) return 0;
      value.sprite.path = value.text;
      return 1;
  }
  return 0;
}

const char* expected(AnimationCurve::Property property) {
  using P = AnimationCurve::Property;
  switch (property) {
    case P::Position:
    case P::LocalPosition:
      return "[x, y] or [x, y, z]";
    case P::Rotation:
      return "degrees or [x, y, z]";
    case P::Scale:
      return "a number, [x, y] or [x, y, z]";
    case P::Color:
      return "a colour \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b] or [r, g, b, a]";
    case P::Alpha:
      return "a number";
    case P::Sprite:
      return "a sprite path";
  }
  return "a value";
}
}  // namespace

std::string AnimationCurve::prepare(std::string* where) {
  if (prepared_) return {};
  auto fail = [&](std::string field, std::string message) {
    if (where) *where = std::move(field);
    return message;
  };
  if (keys.empty()) return fail("keys", "a curve needs at least one key");
  int width = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    std::string at = "keys[" + std::to_string(i) + "]";
    Value& value = keys[i].value;
    int w = normalise(property, value);
    if (w == 0) return fail(at + ".value", std::string("expected ") + expected(property));
    // width() reads the count of the first key, and a text value would otherwise report 0.
    if (property == Property::Sprite) value.count = 1;
    if (i == 0) width = w;
    if (w != width)
      return fail(at + ".value", "every key of a curve needs the same number of values");
    if (keys[i].t < 0) return fail(at + ".t", "key times start at 0");
    // Equal times are allowed and make a jump: from that moment the later key is in force.
    if (i > 0 && keys[i].t < keys[i - 1].t) return fail(at + ".t", "keys must be in time order");
  }
  prepared_ = true;
  return {};
}

std::size_t AnimationCurve::keyIndexAt(float t) const {
  // The first key after t, minus one: the key in force (clamped to the first key).
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float time, const Key& k) { return time < k.t; });
  // With keys at 0, 0.5 and 1, a time of 0.5 finds the key at 1 and gives index 1; a time past the
  // end gives the last key.
  return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

void AnimationCurve::sample(float t, float out[4]) const {
  const std::size_t i = keyIndexAt(t);
  // On a curve without keys the index is 0 and at() throws.
  const Key& a = keys.at(i);
  const int n = width();
  // Here the key's value is held unblended, which also covers times before the first key and after
  // the last.
  if (interpolation == Interpolation::Step || property == Property::Sprite || t <= a.t ||
      i + 1 >= keys.size()) {
    for (int c = 0; c < n; ++c) out[c] = a.value.v[c];
    return;
  }
  const Key& b = keys[i + 1];
  const float span = b.t - a.t;
  // Between value 1 at 0 and value 1.2 at 0.5, a time of 0.25 gives u = 0.5 and a result of 1.1.
  const float u = span > 0 ? (t - a.t) / span : 1.f;
  for (int c = 0; c < n; ++c) out[c] = a.value.v[c] + (b.value.v[c] - a.value.v[c]) * u;
}

}  // namespace engine
