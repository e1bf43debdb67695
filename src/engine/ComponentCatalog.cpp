// Builds the component catalogue from the registry: a fresh component of each type lists its
// fields through a describing field visitor.
#include "engine/ComponentCatalog.h"

#include "engine/Component.h"
#include "engine/Registry.h"

namespace engine {

std::string componentCatalogMarkdown() {
  std::string out;
  for (const std::string& name : Registry::componentNames()) {
    auto component = Registry::create(name);
    std::vector<FieldInfo> described;
    Fields describe(described);
    component->fields(describe);
    out += "### " + name + "\n\n";
    if (described.empty()) {
      out += "No fields.\n\n";
      continue;
    }
    out += "| field | value |\n|---|---|\n";
    for (const FieldInfo& f : described) {
      std::string type = f.type;
      // A bar inside a table cell would split it.
      for (std::size_t at = type.find('|'); at != std::string::npos; at = type.find('|', at + 2))
        type.replace(at, 1, "\\|");
      out += "| `" + f.name + "` | " + type + " |\n";
    }
    out += "\n";
  }
  return out;
}

}  // namespace engine
