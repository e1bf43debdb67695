// The sizes a scene or template document draws its sprites' and sprite masks' pictures at,
// read from the document without building it: a component's "size" in world units (or the
// picture's own size when it has none) times the scale of its object and of every object above
// it, following the templates it places. A loading screen prepares a later scene's pictures at
// these sizes, so that the later scene's first frame finds them made at the size it draws.
// Fields a template instance changes with "set" are not followed: such a sprite is prepared at
// the template's size.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class SceneLibrary;

class DrawnSizes {
 public:
  struct Drawn {
    std::string picture;
    Vec2 size;        // world units; (0, 0): the picture's own size
    float scale = 1;  // of the object and those above it
  };

  // Every sprite and sprite mask of `doc` (a scene's {"objects": [...]} or a template's
  // {"object": {...}}) with a picture; templates that cannot be read are skipped (the loader
  // reports them).
  static std::vector<Drawn> of(const nlohmann::json& doc, SceneLibrary& library);
};

}  // namespace engine
