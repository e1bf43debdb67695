// The one way the game opens a link outside itself (the store's rating page, the maker's other
// games, the privacy policy, promoted apps): behind the parental gate, then SDL's URL opener,
// which hands the link to the desktop's browser or, on Android, to the system (a store link
// opens the store). An empty link is refused with an error line instead of opening nothing.
#pragma once

#include <string>

namespace platform {

class LinkOpener {
 public:
  class Backend {
   public:
    virtual ~Backend() = default;
    // Opens `url` now; false when the system could not.
    virtual bool open(const std::string& url) = 0;
  };

  // Asks the parental gate, then opens `url`. Returns false when the link is empty (nothing is
  // asked); whether the grown-up lets it through is known later, so true means "asked".
  static bool open(const std::string& url);
  // Opens `url` at once, past the gate (for the gate's own callers); false when it failed.
  static bool openNow(const std::string& url);

  // Another opener (not owned), such as a test's recorder; null: SDL's.
  static void setBackend(Backend* backend);
};

}  // namespace platform
