// The desktop share dialog.
#include "diagnostics/ShareDialog.h"

#include <cctype>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"

SALON_COMPONENT(ShareDialog);

namespace {

// A folder as a file:// link: bytes other than letters, digits, "/", "-", ".", "_" and "~" are
// written %XX, so a data folder with spaces or accents still opens.
std::string folderLink(const std::filesystem::path& folder) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string link = "file://";
  for (unsigned char c : folder.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      link += char(c);
    } else {
      link += '%';
      link += kHex[c >> 4];
      link += kHex[c & 15];
    }
  }
  return link;
}

}  // namespace

void ShareDialog::fields(engine::Fields& f) {
  f("picture", picture);
  f("message", message);
}

void ShareDialog::methods(engine::Methods& m) {
  m("OpenFolder", &ShareDialog::OpenFolder);
  m("Close", &ShareDialog::Close);
}

void ShareDialog::Show(const platform::ShareSheet::Request& request) {
  required(message, "message").text = request.text;
  file_ = request.files.empty() ? std::filesystem::path()
                                : std::filesystem::path(request.files.front());
  engine::Image& shown = required(picture, "picture");
  if (file_.empty()) return;
  // The picture as it was saved, read back from its file: what the player sends is what they
  // see here.
  std::string error;
  auto read = engine::PngFile::read(file_, error);
  if (!read) {
    platform::log::error("share dialog: cannot show {}: {}", file_.string(), error);
    return;
  }
  shown.setPicture(std::make_shared<const engine::RgbPicture>(std::move(*read)));
}

void ShareDialog::OpenFolder() {
  if (file_.empty()) return;
  // The dialog is already past the parental gate.
  platform::LinkOpener::openNow(folderLink(std::filesystem::absolute(file_).parent_path()));
}

void ShareDialog::Close() {
  engine::destroy(&gameObject());
}
