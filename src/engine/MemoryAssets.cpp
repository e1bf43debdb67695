// The table of pictures made at run time.
#include "engine/MemoryAssets.h"

#include <functional>
#include <map>

#include "engine/Runtime.h"

namespace engine {
namespace {

// The current picture of one key, with the asset name that find() must be given to reach it.
struct Kept {
  std::string name;
  std::string bytes;
};

// The two maps mirror each other: each entry's name leads back to its key. Teardown empties both
// but leaves `next` running, so a later runtime does not reuse a name.
struct Table {
  std::map<std::string, Kept, std::less<>> byKey;
  std::map<std::string, std::string, std::less<>> keyOfName;
  std::uint64_t next = 1;
  Table() {
    Runtime::onTeardown([this] {
      byKey.clear();
      keyOfName.clear();
    });
  }
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

std::string MemoryAssets::put(const std::string& key, std::string bytes) {
  Table& t = table();
  auto it = t.byKey.find(key);
  if (it != t.byKey.end()) {
    if (it->second.bytes == bytes) return it->second.name;
    // The old name goes first, or it would lead to the new bytes.
    t.keyOfName.erase(it->second.name);
  }
  std::string name = std::string(kPrefix) + key + "#" + std::to_string(t.next++);
  t.keyOfName[name] = key;
  t.byKey[key] = {name, std::move(bytes)};
  return name;
}

void MemoryAssets::drop(const std::string& key) {
  Table& t = table();
  auto it = t.byKey.find(key);
  if (it == t.byKey.end()) return;
  t.keyOfName.erase(it->second.name);
  t.byKey.erase(it);
}

// The pointer lasts until the key is dropped or the runtime is torn down; new bytes put under the
// key replace what it points at.
const std::string* MemoryAssets::find(std::string_view asset) {
  Table& t = table();
  auto name = t.keyOfName.find(asset);
  if (name == t.keyOfName.end()) return nullptr;
  return &t.byKey.at(name->second).bytes;
}

std::size_t MemoryAssets::count() {
  return table().byKey.size();
}

}  // namespace engine
