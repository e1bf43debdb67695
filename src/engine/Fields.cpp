// Field codecs for value types, assets and references.
#include "engine/Fields.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "platform/Excerpt.h"
#include "platform/Log.h"

namespace engine {

// Reads the JSON values of scene files into typed fields. Each FieldCodec checks the kind of value
// it was given, then stores it or reports the problem to the LoadContext under the field's path.
// The detail functions inspect JSON nodes, word them for messages and resolve references to
// objects, transforms and components. Call describes its own three fields through the same visitor
// and later sends its method to its target.
void Call::fields(Fields& f) {
  f("target", target);
  f("method", method);
  f("arg", arg);
}

// The target is resolved at each send, because its object may have gone since the call was set up;
// the call is then logged and dropped.
void Call::send() const {
  GameObject* t = target.get();
  if (!t) {
    platform::log::error("call of {}: its target is gone", method);
    return;
  }
  t->sendMessage(method, arg, true);
}

namespace detail {
// An absent key gives null, while a key written as null gives a pointer to a JSON null, so the two
// stay distinguishable. The pointer leads into `object` and lives no longer than it does.
const nlohmann::json* member(const nlohmann::json& object, std::string_view name) {
  auto it = object.find(std::string(name));
  return it == object.end() ? nullptr : &*it;
}

bool isObject(const nlohmann::json& j) {
  return j.is_object();
}

bool isNull(const nlohmann::json& j) {
  return j.is_null();
}

bool isArray(const nlohmann::json& j) {
  return j.is_array();
}

// Points into j without copying, so the text must not outlive j; null means j is not a string.
const std::string* textOf(const nlohmann::json& j) {
  return j.is_string() ? &j.get_ref<const std::string&>() : nullptr;
}

std::size_t sizeOf(const nlohmann::json& array) {
  return array.size();
}

// The const operator[] of nlohmann does no range check, so i must be below sizeOf(array).
const nlohmann::json& element(const nlohmann::json& array, std::size_t i) {
  return array[i];
}

std::string refTargetName(const std::type_info& type) {
  if (type == typeid(GameObject)) return "object";
  if (type == typeid(Transform)) return "transform";
  if (type == typeid(Component)) return "component";
  const std::string& name = Registry::nameOf(type);
  // A base class (a collider of any shape) is not registered under a name of its own.
  return name == "Component" ? "component" : name;
}

// The replace handler puts a replacement character in place of invalid UTF-8; the default handler
// would throw while an error message is being built.
std::string shown(const nlohmann::json& j) {
  return platform::excerpt(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string jsonTypeName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a bool";
    // The parser keeps non-negative integers as unsigned and negative ones as signed, so both
    // kinds share one name.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

// Reports each key found neither in `seen` nor in `ignore`, so a misspelt field does not vanish
// silently. `seen` has to be complete by now, or valid fields would be reported too. Key "b" under
// path "a" is reported as "a.b", and with an empty path as "b".
void reportUnknownKeys(const nlohmann::json& j, const std::vector<std::string>& seen,
                       std::initializer_list<const char*> ignore, LoadContext& ctx,
                       const std::string& path) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    if (std::any_of(ignore.begin(), ignore.end(), [&](const char* k) { return key == k; }))
      continue;
    ctx.error(path.empty() ? key : path + "." + key, "unknown field");
  }
}

bool isReferenceText(const nlohmann::json& j) {
  return j.is_string() && !j.get_ref<const std::string&>().empty() &&
         j.get_ref<const std::string&>()[0] == '@';
}

// An empty result means success; any other text is the error, and `out` is then left untouched.
std::string assignObjectRef(GameObject& object, const std::string& type, Ref<GameObject>& out) {
  if (!type.empty()) return "an object reference cannot name a component (#" + type + ")";
  out = &object;
  return {};
}

// Follows the same contract as assignObjectRef, but the type may be left out or spelt "Transform".
std::string assignTransformRef(GameObject& object, const std::string& type, Ref<Transform>& out) {
  if (!type.empty() && type != "Transform") return "expected a transform, got #" + type;
  out = &object.transform();
  return {};
}

// Returns the first component, in the object's order, that has the given type name and passes
// `accepts`. With an empty type `accepts` alone decides, so of two suitable components the earlier
// one wins.
Component* findComponentFor(GameObject& object, const std::string& type,
                            const std::function<bool(Component*)>& accepts) {
  for (auto& c : object.components()) {
    if (!type.empty() && c->typeName() != type) continue;
    if (accepts(c.get())) return c.get();
  }
  return nullptr;
}

}  // namespace detail

void FieldCodec<bool>::read(const nlohmann::json& j, bool& v, LoadContext& ctx,
                            const std::string& path) {
  if (!j.is_boolean()) return ctx.error(path, "expected a bool, got " + detail::jsonTypeName(j));
  v = j.get<bool>();
}

namespace {
// JSON integers are 64-bit: one outside int's range would wrap on the way in (a price of
// 2^31 read as its negative), so it is an error like any other wrong value.
bool fitsInt(const nlohmann::json& j) {
  // Unsigned values are compared as unsigned, because 2^64 - 1 read as a signed 64-bit integer
  // would become -1 and pass the range test below.
  if (j.is_number_unsigned())
    return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  const auto n = j.get<std::int64_t>();
  return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}
const std::string kIntRange = "expected an integer from -2147483648 to 2147483647, got ";
}  // namespace

void FieldCodec<int>::read(const nlohmann::json& j, int& v, LoadContext& ctx,
                           const std::string& path) {
  // True for signed and unsigned integers but not for 5.0, which is parsed as a float and
  // therefore refused.
  if (!j.is_number_integer())
    return ctx.error(path, "expected an integer, got " + detail::jsonTypeName(j));
  if (!fitsInt(j)) return ctx.error(path, kIntRange + detail::shown(j));
  v = j.get<int>();
}

void FieldCodec<float>::read(const nlohmann::json& j, float& v, LoadContext& ctx,
                             const std::string& path) {
  // Integers count as numbers here, so 3 is accepted as well as 3.0.
  if (!j.is_number()) return ctx.error(path, "expected a number, got " + detail::jsonTypeName(j));
  v = j.get<float>();
}

void FieldCodec<std::string>::read(const nlohmann::json& j, std::string& v, LoadContext& ctx,
                                   const std::string& path) {
  if (!j.is_string()) return ctx.error(path, "expected a string, got " + detail::jsonTypeName(j));
  v = j.get<std::string>();
}

namespace {
// Takes an array of exactly n numbers or an object keyed by the first n of x, y and z. Axes the
// object leaves out keep what `out` held: {"y": 5} over (1, 2) gives (1, 5). A failure may leave
// `out` half written, so callers pass a scratch array and copy it only on success.
bool readFloats(const nlohmann::json& j, float* out, std::size_t n) {
  if (j.is_array()) {
    if (j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (!j[i].is_number()) return false;
      out[i] = j[i].get<float>();
    }
    return true;
  }
  if (j.is_object()) {
    static const char* names[] = {"x", "y", "z"};
    // A key beyond the first n names fails the whole read, so "z" is an error for a Vec2.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::none_of(names, names + n, [&](const char* k) { return it.key() == k; }))
        return false;
    for (std::size_t i = 0; i < n; ++i) {
      auto it = j.find(names[i]);
      if (it == j.end()) continue;
      if (!it->is_number()) return false;
      out[i] = it->get<float>();
    }
    return true;
  }
  return false;
}

// `playable`: the game plays on without the file (a sound is silence), so only check-scenes
// calls a missing one an error; at play the audio system says so once when it is first heard.
void readAsset(const nlohmann::json& j, std::string& out, LoadContext& ctx, const std::string& path,
               const char* what, bool playable = false) {
  // Null clears the path, so a scene file can take away an asset that the field already held.
  if (j.is_null()) {
    out.clear();
    return;
  }
  if (!j.is_string())
    return ctx.error(path,
                     std::string("expected ") + what + " path, got " + detail::jsonTypeName(j));
  std::string p = j.get<std::string>();
  // An empty path skips the existence test and is stored, which also means no asset. A missing
  // playable file is stored too, unless the context is checking.
  if (!p.empty() && !ctx.assetExists(p) && (!playable || ctx.checking()))
    return ctx.error(path, "missing asset " + p);
  out = p;
}
}  // namespace

void FieldCodec<Vec2>::read(const nlohmann::json& j, Vec2& v, LoadContext& ctx,
                            const std::string& path) {
  // Starts from the current value, so that the object form can set one axis and keep the other.
  float f[2] = {v.x, v.y};
  if (!readFloats(j, f, 2)) return ctx.error(path, "expected [x, y], got " + detail::shown(j));
  v = {f[0], f[1]};
}

void FieldCodec<Vec3>::read(const nlohmann::json& j, Vec3& v, LoadContext& ctx,
                            const std::string& path) {
  float f[3] = {v.x, v.y, v.z};
  if (j.is_array() && j.size() == 2) {  // z stays as it was
    float g[2];
    // If either entry is not a number, control falls through to the three-number read, which
    // refuses an array of two and reports it.
    if (readFloats(j, g, 2)) {
      v = {g[0], g[1], v.z};
      return;
    }
  }
  if (!readFloats(j, f, 3)) return ctx.error(path, "expected [x, y, z], got " + detail::shown(j));
  v = {f[0], f[1], f[2]};
}

void FieldCodec<Color>::read(const nlohmann::json& j, Color& v, LoadContext& ctx,
                             const std::string& path) {
  if (j.is_string()) {
    if (!Color::parseHex(j.get<std::string>(), v))
      ctx.error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + detail::shown(j));
    return;
  }
  // Three numbers give an opaque colour: [1, 0.5, 0] becomes (1, 0.5, 0, 1). The numbers are
  // stored without a range check.
  if (j.is_array() && (j.size() == 3 || j.size() == 4) &&
      std::all_of(j.begin(), j.end(), [](const auto& e) { return e.is_number(); })) {
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() == 4 ? j[3].get<float>() : 1.f};
    return;
  }
  ctx.error(path, "expected a colour, got " + detail::shown(j));
}

void FieldCodec<SpriteAsset>::read(const nlohmann::json& j, SpriteAsset& v, LoadContext& ctx,
                                   const std::string& path) {
  readAsset(j, v.path, ctx, path, "a sprite");
}

void FieldCodec<AudioClipAsset>::read(const nlohmann::json& j, AudioClipAsset& v, LoadContext& ctx,
                                      const std::string& path) {
  readAsset(j, v.path, ctx, path, "a sound", true);
}

void FieldCodec<Prefab>::read(const nlohmann::json& j, Prefab& v, LoadContext& ctx,
                              const std::string& path) {
  if (j.is_null()) {
    v.name.clear();
    return;
  }
  const std::string prefix = "prefab:";
  // rfind from position 0 can match only at the start, which makes this a starts-with test. The
  // string test comes first because get would throw on any other kind.
  if (!j.is_string() || j.get<std::string>().rfind(prefix, 0) != 0)
    return ctx.error(path, "expected \"prefab:Name\", got " + detail::shown(j));
  std::string name = j.get<std::string>().substr(prefix.size());
  // The template is looked up before the name is stored, so a missing one leaves the field's
  // earlier name in place.
  if (!ctx.prefabExists(name)) return ctx.error(path, "missing template " + name);
  v.name = name;
}

void FieldCodec<Arg>::read(const nlohmann::json& j, Arg& v, LoadContext& ctx,
                           const std::string& path) {
  // The order of the branches matters. Integers out of range must be caught before the plain
  // integer branch, and both must come before is_number, which is also true for integers and would
  // turn 5 into 5.0f. Arrays and objects fall to the last branch, and in both error cases v keeps
  // its value.
  if (j.is_null())
    v = std::monostate{};
  else if (j.is_boolean())
    v = j.get<bool>();
  else if (j.is_number_integer() && !fitsInt(j))
    ctx.error(path, kIntRange + detail::shown(j));
  else if (j.is_number_integer())
    v = j.get<int>();
  else if (j.is_number())
    v = j.get<float>();
  else if (j.is_string())
    v = j.get<std::string>();
  else
    ctx.error(path, "expected an int, float, bool or string argument, got " + detail::shown(j));
}

}  // namespace engine
