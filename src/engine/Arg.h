// The single argument a named method, a button call or a routine result may carry.
#pragma once

#include <string>
#include <variant>

namespace engine {

using Arg = std::variant<std::monostate, int, float, bool, std::string>;

// Reads an Arg as T where the conversion is natural (int <-> float, int -> bool);
// returns false when it is not.
template <class T>
bool argAs(const Arg& arg, T& out) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::get_if<std::string>(&arg)) {
      out = *s;
      return true;
    }
    return false;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = std::get_if<bool>(&arg)) return out = *b, true;
    if (auto* i = std::get_if<int>(&arg)) return out = (*i != 0), true;
    return false;
  } else if constexpr (std::is_same_v<T, int>) {
    if (auto* i = std::get_if<int>(&arg)) return out = *i, true;
    if (auto* f = std::get_if<float>(&arg)) return out = static_cast<int>(*f), true;
    if (auto* b = std::get_if<bool>(&arg)) return out = *b ? 1 : 0, true;
    return false;
  } else if constexpr (std::is_same_v<T, float>) {
    if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
    if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
    return false;
  } else {
    static_assert(sizeof(T) == 0, "unsupported argument type");
  }
}

std::string describe(const Arg& arg);

}  // namespace engine
