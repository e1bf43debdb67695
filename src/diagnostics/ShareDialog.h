// The share dialog the game draws on the desktop, where there is no system share sheet: the
// picture being shared, the share text, and a button that opens the picture's folder in the
// system's file manager so the player (or a parent) can send it on from there. The dialog is a
// template (prefab:ShareDialog) put over the current scene; the back key or its close button
// takes it away.
#pragma once

#include <filesystem>

#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "platform/ShareSheet.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ShareDialog : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Text> message;

  // Shows the request's first picture and its text.
  void Show(const platform::ShareSheet::Request& request);
  // Opens the folder of the shown picture.
  void OpenFolder();
  void Close();

  const std::filesystem::path& shownFile() const { return file_; }

  void fields(engine::Fields& f) override;
  void methods(engine::Methods& m) override;

 private:
  std::filesystem::path file_;
};
