// The slot table behind Ref<T>.
#include "engine/Object.h"

namespace engine {
namespace detail {
namespace {
std::vector<std::uint32_t>& freeSlots() {
  static std::vector<std::uint32_t> f;
  return f;
}
}  // namespace
std::vector<Slot>& slots() {
  static std::vector<Slot> s = [] {
    std::vector<Slot> v;
    v.reserve(4096);
    return v;
  }();
  return s;
}
}  // namespace detail

Object::Object() {
  auto& s = detail::slots();
  auto& f = detail::freeSlots();
  if (!f.empty()) {
    slot_ = f.back();
    f.pop_back();
  } else {
    slot_ = static_cast<std::uint32_t>(s.size());
    s.push_back({});
    detail::slotData = s.data();
    detail::slotCount = s.size();
  }
  s[slot_].object = this;
  generation_ = s[slot_].generation;
}

Object::~Object() {
  auto& s = detail::slots();
  s[slot_].object = nullptr;
  // Generation 0 means "null" in a Ref, so skip it on wrap-around.
  if (++s[slot_].generation == 0) s[slot_].generation = 1;
  detail::freeSlots().push_back(slot_);
}

}  // namespace engine
