// The catalogue of every registered component type with its scene-file fields, as Markdown
// (`salon list-components`; docs/architecture.md holds a copy that a test keeps current).
#pragma once

#include <string>

namespace engine {

// One section per component type, in name order: a table of its fields and their kinds of
// value, in the order the type lists them.
std::string componentCatalogMarkdown();

}  // namespace engine
