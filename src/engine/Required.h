// Reading a reference set in the scene: a missing or destroyed target is an exception (the
// runtime ends the handler and logs it, naming the field), never a null dereference.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/Object.h"

template <class T>
T& required(const engine::Ref<T>& ref, const char* field) {
  if (T* target = ref.get()) return *target;
  throw std::runtime_error(std::string(field) + " is not set");
}
