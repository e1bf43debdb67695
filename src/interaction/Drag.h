// Makes a tool draggable with one finger: it keeps the spot of the tool under the finger
// while held and springs back to where it was grabbed on release. Activity controllers add
// it to a tool and destroy it to stop the dragging.
#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

class Drag : public engine::Behaviour {
 public:
  // A parameterless multicast callback; listeners added during a raise wait for the next.
  class Callback {
   public:
    int add(std::function<void()> listener);
    void remove(int id);
    bool empty() const { return listeners_.empty(); }
    void raise() const;

   private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
  };

  Callback ActionDownEvent;
  Callback ActionMoveEvent;
  Callback ActionUpEvent;

  // Tool position minus the pointer's world point, taken at touch-down (not a scene value).
  engine::Vec3 offset;

 protected:
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
};
