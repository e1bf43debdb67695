// The platform's share sheet: a request of a text and files (saved pictures) handed to the
// system, which lets the player pick where they go. Showing passes the parental gate first.
// The game draws its own share dialog on the desktop (it shows the picture, the text and a way
// to open the picture's folder); on Android the system's share sheet is the backend
// (docs/android.md). With no backend the request is only logged.
#pragma once

#include <string>
#include <vector>

namespace platform {

class ShareSheet {
 public:
  struct Request {
    std::string text;
    std::vector<std::string> files;  // full paths

    void setText(std::string t) { text = std::move(t); }
    void addFile(std::string path) { files.push_back(std::move(path)); }
  };

  class Backend {
   public:
    virtual ~Backend() = default;
    virtual void show(const Request& request) = 0;
  };

  // Asks the parental gate, then shows `request` (a copy is kept until then).
  static void show(Request request);
  // The share sheet (not owned); null: requests are logged and dropped.
  static void setBackend(Backend* backend);
  static Backend* backend();
};

}  // namespace platform
