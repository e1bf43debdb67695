// The per-class field visitor. A component lists its public fields once,
//   void fields(Fields& f) override { f("speed", speed); f("target", target); }
// and that one list serves scene loading (JSON to values, strictly checked), copying a
// component for Instantiate, and re-pointing references inside a copied sub-tree.
//
// Supported field types: bool, int, float, std::string, Vec2, Vec3, Color, enums with
// EnumNames, SpriteAsset, AudioClipAsset, Prefab, Call (button calls), Ref<GameObject>,
// Ref<Transform>, Ref<AnyComponent>, std::vector of any of these, and structs that have a
// `void fields(Fields&)` of their own. A game type can add a FieldCodec specialisation.
//
// Only the JSON library's forward declarations are seen here: nearly every source includes
// this header, and the whole library would cost each of them seconds of compiling. Whatever
// looks into a JSON value is in Fields.cpp (the detail functions below) or in the .cpp of a
// codec; a source that builds or reads documents includes <nlohmann/json.hpp> itself.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Arg.h"
#include "engine/Assets.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;
class Component;
class Transform;
class Fields;

// A call set up in a scene file, as buttons and animation events use:
// {"target": "@Main", "method": "OnClickScneLoad", "arg": 2}
struct Call {
  Ref<GameObject> target;
  std::string method;
  Arg arg;
  void fields(Fields& f);
  void send() const;
};

// Names of an enum's values in scene files: specialise with
//   template <> struct EnumNames<Ease> { static constexpr std::pair<const char*, Ease> values[] =
//   {...}; };
template <class E>
struct EnumNames;

template <class T>
concept HasFields = requires(T& t, Fields& f) {
  t.fields(f);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::values;
};

// What the scene loader offers to field codecs while it reads one component.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual void error(const std::string& fieldPath, const std::string& message) = 0;
  // Resolves "@Path/To/Object" or "@Path#Type" once every object of the document exists.
  // `assign` gets the object (and the component type name after '#', or empty) and returns
  // an error text, or empty on success.
  using Resolver = std::function<std::string(GameObject& object, const std::string& type)>;
  virtual void deferReference(const std::string& fieldPath, const std::string& reference,
                              Resolver assign) = 0;
  virtual bool assetExists(const std::string& path) const = 0;
  virtual bool prefabExists(const std::string& name) const = 0;
  // True while check-scenes reads the documents. A fault the game plays through (a missing
  // sound plays silence) is an error there and no error while loading for play.
  virtual bool checking() const { return false; }
};

// Maps originals to copies while a sub-tree is instantiated.
struct RemapTable {
  std::unordered_map<const Object*, Object*> map;
  Object* find(const Object* original) const {
    auto it = map.find(original);
    return it == map.end() ? nullptr : it->second;
  }
};

template <class T, class Enable = void>
struct FieldCodec;

// A field as `salon list-components` prints it: its name and the kind of value it takes.
struct FieldInfo {
  std::string name;
  std::string type;
};
// The kind of value a field of type T takes in a scene file ("int", "list of sprite"...).
template <class T>
std::string fieldTypeName();

namespace detail {
// The member `name` of a JSON object, or null.
const nlohmann::json* member(const nlohmann::json& object, std::string_view name);
bool isObject(const nlohmann::json& j);
bool isNull(const nlohmann::json& j);
// The text of a JSON string, or null for any other value.
const std::string* textOf(const nlohmann::json& j);
bool isArray(const nlohmann::json& j);
// The length of a JSON array, and its element `i` (i below the length).
std::size_t sizeOf(const nlohmann::json& array);
const nlohmann::json& element(const nlohmann::json& array, std::size_t i);
}  // namespace detail

class Fields {
 public:
  enum class Mode { Read, Collect, Copy, Remap, Describe };

  // Reading a JSON object of fields.
  Fields(const nlohmann::json& object, LoadContext& ctx, std::string prefix)
      : mode_(Mode::Read), json_(&object), ctx_(&ctx), prefix_(std::move(prefix)) {}
  // Collecting the addresses of every field (the source of a copy).
  explicit Fields(std::vector<void*>& collected) : mode_(Mode::Collect), collected_(&collected) {}
  // Copying from collected addresses of an object of the same type.
  Fields(const std::vector<void*>& source, int) : mode_(Mode::Copy), source_(&source) {}
  // Re-pointing references after a copy.
  explicit Fields(const RemapTable& table) : mode_(Mode::Remap), remap_(&table) {}
  // Listing every field with its kind of value.
  explicit Fields(std::vector<FieldInfo>& described)
      : mode_(Mode::Describe), described_(&described) {}

  Mode mode() const { return mode_; }

  template <class T>
  void operator()(std::string_view name, T& value) {
    switch (mode_) {
      case Mode::Read: {
        seen_.emplace_back(name);
        if (const nlohmann::json* member = detail::member(*json_, name))
          FieldCodec<T>::read(*member, value, *ctx_, prefix_ + std::string(name));
        break;
      }
      case Mode::Collect:
        collected_->push_back(&value);
        break;
      case Mode::Copy:
        value = *static_cast<const T*>(source_->at(index_++));
        break;
      case Mode::Remap:
        FieldCodec<T>::remap(value, *remap_);
        break;
      case Mode::Describe:
        described_->push_back({std::string(name), fieldTypeName<T>()});
        break;
    }
  }

  // Names visited in Read mode; the loader reports the JSON keys that are not among them.
  const std::vector<std::string>& seen() const { return seen_; }

  // Reports a load error on field `name` while reading: for checks across several fields
  // (a name in one list that must be in another), made at the end of fields(). Does nothing
  // in the other modes.
  void error(std::string_view name, const std::string& message) {
    if (mode_ == Mode::Read) ctx_->error(prefix_ + std::string(name), message);
  }
  // True while check-scenes reads (see LoadContext::checking): for values the game plays
  // through but a scene should not hold.
  bool checking() const { return mode_ == Mode::Read && ctx_->checking(); }

 private:
  Mode mode_;
  const nlohmann::json* json_ = nullptr;
  LoadContext* ctx_ = nullptr;
  std::string prefix_;
  std::vector<std::string> seen_;
  std::vector<void*>* collected_ = nullptr;
  const std::vector<void*>* source_ = nullptr;
  std::size_t index_ = 0;
  const RemapTable* remap_ = nullptr;
  std::vector<FieldInfo>* described_ = nullptr;
};

// Reads the fields of `value` (which has fields()) from a JSON object, reporting unknown keys.
// `ignore` lists keys that the caller handles itself (such as "type" and "enabled").
template <class T>
void readObjectFields(const nlohmann::json& j, T& value, LoadContext& ctx, const std::string& path,
                      std::initializer_list<const char*> ignore = {});

namespace detail {
std::string jsonTypeName(const nlohmann::json& j);
// A value as an error line shows it: its JSON text, cut when long.
std::string shown(const nlohmann::json& j);
// "object", "transform", or the registered name of a component type.
std::string refTargetName(const std::type_info& type);
void reportUnknownKeys(const nlohmann::json& j, const std::vector<std::string>& seen,
                       std::initializer_list<const char*> ignore, LoadContext& ctx,
                       const std::string& path);
}  // namespace detail

template <class T>
void readObjectFields(const nlohmann::json& j, T& value, LoadContext& ctx, const std::string& path,
                      std::initializer_list<const char*> ignore) {
  if (!detail::isObject(j)) {
    ctx.error(path, "expected an object, got " + detail::jsonTypeName(j));
    return;
  }
  Fields f(j, ctx, path.empty() ? std::string() : path + ".");
  value.fields(f);
  detail::reportUnknownKeys(j, f.seen(), ignore, ctx, path);
}

// ---- codecs ----

template <class T>
struct NoRemap {
  static void remap(T&, const RemapTable&) {}
};

template <>
struct FieldCodec<bool> : NoRemap<bool> {
  static void read(const nlohmann::json& j, bool& v, LoadContext& ctx, const std::string& path);
};

template <>
struct FieldCodec<int> : NoRemap<int> {
  static void read(const nlohmann::json& j, int& v, LoadContext& ctx, const std::string& path);
};

template <>
struct FieldCodec<float> : NoRemap<float> {
  static void read(const nlohmann::json& j, float& v, LoadContext& ctx, const std::string& path);
};

template <>
struct FieldCodec<std::string> : NoRemap<std::string> {
  static void read(const nlohmann::json& j, std::string& v, LoadContext& ctx,
                   const std::string& path);
};

template <>
struct FieldCodec<Vec2> : NoRemap<Vec2> {
  static void read(const nlohmann::json& j, Vec2& v, LoadContext& ctx, const std::string& path);
};
template <>
struct FieldCodec<Vec3> : NoRemap<Vec3> {
  static void read(const nlohmann::json& j, Vec3& v, LoadContext& ctx, const std::string& path);
};
template <>
struct FieldCodec<Color> : NoRemap<Color> {
  static void read(const nlohmann::json& j, Color& v, LoadContext& ctx, const std::string& path);
};
template <>
struct FieldCodec<SpriteAsset> : NoRemap<SpriteAsset> {
  static void read(const nlohmann::json& j, SpriteAsset& v, LoadContext& ctx,
                   const std::string& path);
};
template <>
struct FieldCodec<AudioClipAsset> : NoRemap<AudioClipAsset> {
  static void read(const nlohmann::json& j, AudioClipAsset& v, LoadContext& ctx,
                   const std::string& path);
};
template <>
struct FieldCodec<Prefab> : NoRemap<Prefab> {
  static void read(const nlohmann::json& j, Prefab& v, LoadContext& ctx, const std::string& path);
};
template <>
struct FieldCodec<Arg> : NoRemap<Arg> {
  static void read(const nlohmann::json& j, Arg& v, LoadContext& ctx, const std::string& path);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<NamedEnum<E>>> : NoRemap<E> {
  static void read(const nlohmann::json& j, E& v, LoadContext& ctx, const std::string& path) {
    if (const std::string* text = detail::textOf(j)) {
      for (const auto& [name, value] : EnumNames<E>::values)
        if (*text == name) {
          v = value;
          return;
        }
    }
    std::string names;
    for (const auto& [name, value] : EnumNames<E>::values)
      names += (names.empty() ? "" : ", ") + std::string(name);
    ctx.error(path, "expected one of " + names + ", got " + detail::shown(j));
  }
};

namespace detail {
// Resolves the object or component named by a reference; see Fields.cpp.
std::string assignObjectRef(GameObject& object, const std::string& type, Ref<GameObject>& out);
std::string assignTransformRef(GameObject& object, const std::string& type, Ref<Transform>& out);
// Finds the component of `type` (or the first one castable by `cast`) on `object`.
Component* findComponentFor(GameObject& object, const std::string& type,
                            const std::function<bool(Component*)>& accepts);
bool isReferenceText(const nlohmann::json& j);
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
  static void read(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx, const std::string& path) {
    if (detail::isNull(j)) {
      v.reset();
      return;
    }
    if (!detail::isReferenceText(j))
      return ctx.error(path, "expected a reference \"@Path/To/Object\", got " + detail::shown(j));
    Ref<T>* target = &v;
    ctx.deferReference(path, *detail::textOf(j),
                       [target](GameObject& object, const std::string& type) -> std::string {
                         if constexpr (std::is_same_v<T, GameObject>) {
                           return detail::assignObjectRef(object, type, *target);
                         } else if constexpr (std::is_same_v<T, Transform>) {
                           return detail::assignTransformRef(object, type, *target);
                         } else {
                           Component* c = detail::findComponentFor(object, type, [](Component* x) {
                             return dynamic_cast<T*>(x) != nullptr;
                           });
                           if (!c) return "has no component of the referenced type";
                           T* typed = dynamic_cast<T*>(c);
                           if (!typed) return "the referenced component has the wrong type";
                           *target = typed;
                           return {};
                         }
                       });
  }
  static void remap(Ref<T>& v, const RemapTable& table) {
    if (Object* copy = table.find(v.get())) v = static_cast<T*>(copy);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx,
                   const std::string& path) {
    if (!detail::isArray(j))
      return ctx.error(path, "expected an array, got " + detail::jsonTypeName(j));
    // Sized before any element is read: deferred references keep pointers into the vector.
    const std::size_t n = detail::sizeOf(j);
    v.clear();
    v.resize(n);
    for (std::size_t i = 0; i < n; ++i)
      FieldCodec<T>::read(detail::element(j, i), v[i], ctx, path + "[" + std::to_string(i) + "]");
  }
  static void remap(std::vector<T>& v, const RemapTable& table) {
    for (auto& e : v) FieldCodec<T>::remap(e, table);
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<HasFields<T> && !std::is_base_of_v<Object, T>>> {
  static void read(const nlohmann::json& j, T& v, LoadContext& ctx, const std::string& path) {
    readObjectFields(j, v, ctx, path);
  }
  static void remap(T& v, const RemapTable& table) {
    Fields f(table);
    v.fields(f);
  }
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
std::string fieldTypeName() {
  if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else if constexpr (std::is_same_v<T, int>)
    return "int";
  else if constexpr (std::is_same_v<T, float>)
    return "float";
  else if constexpr (std::is_same_v<T, std::string>)
    return "string";
  else if constexpr (std::is_same_v<T, Vec2>)
    return "Vec2";
  else if constexpr (std::is_same_v<T, Vec3>)
    return "Vec3";
  else if constexpr (std::is_same_v<T, Color>)
    return "Color";
  else if constexpr (std::is_same_v<T, SpriteAsset>)
    return "sprite";
  else if constexpr (std::is_same_v<T, AudioClipAsset>)
    return "audio clip";
  else if constexpr (std::is_same_v<T, Prefab>)
    return "template";
  else if constexpr (std::is_same_v<T, Arg>)
    return "argument";
  else if constexpr (std::is_same_v<T, Call>)
    return "call";
  else if constexpr (IsVector<T>::value)
    return "list of " + fieldTypeName<typename T::value_type>();
  else if constexpr (IsRef<T>::value)
    return "reference to " + detail::refTargetName(typeid(decltype(*std::declval<T>().get())));
  else if constexpr (NamedEnum<T>) {
    std::string out = "one of";
    const char* sep = " ";
    for (const auto& [name, value] : EnumNames<T>::values) {
      out += sep;
      out += name;
      sep = " | ";
    }
    return out;
  } else if constexpr (HasFields<T>) {
    std::vector<FieldInfo> inner;
    Fields describe(inner);
    T probe{};
    probe.fields(describe);
    std::string out = "{";
    for (std::size_t i = 0; i < inner.size(); ++i)
      out += (i ? ", " : "") + inner[i].name + ": " + inner[i].type;
    return out + "}";
  } else {
    return "value";
  }
}

}  // namespace engine
