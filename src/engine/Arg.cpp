// Text of an argument for log lines.
#include "engine/Arg.h"

namespace engine {

// Turns an argument into log text by visiting the variant with one overload per alternative, so a
// type added to Arg needs one here; 1.5f gives "float 1.500000".
std::string describe(const Arg& arg) {
  struct V {
    std::string operator()(std::monostate) const { return "no argument"; }
    std::string operator()(int i) const { return "int " + std::to_string(i); }
    std::string operator()(float f) const { return "float " + std::to_string(f); }
    std::string operator()(bool b) const { return b ? "bool true" : "bool false"; }
    std::string operator()(const std::string& s) const { return "string \"" + s + "\""; }
  };
  return std::visit(V{}, arg);
}

}  // namespace engine
