// The shared descriptor, cache and update machinery of the cross-promotion handlers.
#include "crosspromo/PromoHandler.h"

#include <random>

#include "crosspromo/RemoteAddress.h"
#include "engine/NetworkSystem.h"
#include "engine/Required.h"
#include "engine/render/PictureCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/Excerpt.h"
#include "platform/HttpClient.h"
#include "platform/LinkOpener.h"
#include "platform/Log.h"

namespace {

std::mt19937& randomEngine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

void PromoHandler::fields(engine::Fields& f) {
  f("SplashLoadCrossPromotion", SplashLoadCrossPromotion);
  f("logOn", logOn);
}

void PromoHandler::note(const std::string& text) const {
  if (logOn) platform::log::info("{}{}", prefix_, text);
}

void PromoHandler::fault(const std::string& text) const {
  platform::log::error("{}{}", prefix_, text);
}

bool PromoHandler::isPackageId(const std::string& id) {
  if (id.empty()) return false;
  for (unsigned char c : id)
    if (!(std::isalnum(c) || c == '_' || c == '.')) return false;
  return true;
}

void PromoHandler::Start() {
  configFileUrl = PromoSettings::descriptorAddress(feed_);
  packageId_ = PromoSettings::packageId();
  if (files_.ConfigFileExists()) loadConfig();
  // A cache that no longer parses counts as none: it is downloaded again, not left to block
  // every later update.
  if (_currentDesc)
    startRoutine(updateUI(false));
  else
    checkForUpdates();
  note("data path: " + files_.GetSettingsFilePath());
}

std::optional<CrossPromoDescriptor> PromoHandler::parseResponse(const std::string& json) const {
  return DescriptorParser::parseResponse(json, prefix_, PromoSettings::maxApps());
}

void PromoHandler::loadConfig() {
  auto text = files_.ReadDescriptor();
  _currentDesc = text ? parseResponse(*text) : std::nullopt;
}

void PromoHandler::checkForUpdates() {
  updatesChecked() = true;
  startRoutine(DownloadJsonDescriptor());
}

engine::Routine PromoHandler::DownloadJsonDescriptor() {
  const std::string url = configFileUrl;
  if (url.empty()) {
    // A build without the feature's address: nothing to fetch, nothing wrong.
    platform::log::info("{}no descriptor address is set; nothing is downloaded", prefix_);
    co_return;
  }
  if (!RemoteAddress::allowed(url)) {
    fault("WWW error: the descriptor address is not https: " + platform::excerpt(url, 400));
    co_return;
  }
  std::optional<platform::HttpText> got;
  platform::HttpClient client(engine::network(), PromoSettings::http(false));
  platform::NetRequest request =
      client.getText(url, [&got](platform::HttpText result) { got = std::move(result); });
  co_await engine::until([&got] { return got.has_value(); });
  if (!got->ok()) {
    fault("WWW error: " + got->error);
    co_return;
  }
  note("Descriptor downloaded");
  co_await applyDownload(std::move(got->body));
}

engine::Routine PromoHandler::applyDescriptor(std::string responseJson) {
  auto desc = parseResponse(responseJson);
  if (!desc) {
    fault("Error parsing downloaded descriptor file");
    co_return;
  }
  bool force = false;
  if (files_.ConfigFileExists()) {
    // Another copy of this handler may have written the cache since this one started.
    if (!_currentDesc) loadConfig();
    std::string error;
    if (_currentDesc) {
      if (desc->Version <= _currentDesc->Version) {
        note("Downloaded version is not new.");
        co_return;
      }
      for (int i = desc->AppsCount; i < _currentDesc->AppsCount; ++i)
        if (files_.IconExists(i) && !files_.DeleteIcon(i, error)) fault(error);
    } else {
      // The cached list is unreadable, so nothing says how many icons it had: every icon
      // past the new list's end goes.
      for (int i = desc->AppsCount; files_.IconExists(i); ++i)
        if (!files_.DeleteIcon(i, error)) {
          fault(error);
          break;
        }
    }
    force = true;
  } else {
    note("First time file load");
  }
  std::string error;
  if (!files_.WriteDescriptor(responseJson, error))
    fault("the descriptor cannot be kept: " + error);
  _currentDesc = std::move(desc);
  co_await updateUI(force);
}

engine::Routine PromoHandler::downloadImage(int index) {
  const std::string url = _currentDesc.value().Items.at(std::size_t(index)).IconUrl;
  if (!RemoteAddress::allowed(url)) {
    fault("WWW error: the icon address is not https: " + platform::excerpt(url, 400));
    co_yield false;
    co_return;
  }
  std::optional<platform::HttpBytes> got;
  platform::HttpClient client(engine::network(), PromoSettings::http(true));
  platform::NetRequest request =
      client.getBytes(url, [&got](platform::HttpBytes result) { got = std::move(result); });
  co_await engine::until([&got] { return got.has_value(); });
  if (!got->ok()) {
    fault("WWW error: " + got->error);
    co_yield false;
    co_return;
  }
  // Only a picture the game can show, within the size limit, is kept.
  const std::string bytes(got->body.begin(), got->body.end());
  std::string error;
  if (engine::PictureCheck::png(bytes, PromoSettings::maxIconSide(), error).x <= 0) {
    fault("icon " + std::to_string(index) + " refused: " + error);
    co_yield false;
    co_return;
  }
  if (!files_.WriteIcon(index, bytes, error)) {
    fault("icon " + std::to_string(index) + " cannot be kept: " + error);
    co_yield false;
    co_return;
  }
  co_yield true;
}

engine::Routine PromoHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    fault("desciptor is NULL");
    co_return;
  }
  const int count = _currentDesc->AppsCount;
  for (int i = 0; i < count; ++i) {
    if (files_.IconExists(i) && !forceReplace) continue;
    // One icon at a time.
    CoroutineWithData download(*this, downloadImage(i));
    co_await download.wait();
    if (!download.resultAs<bool>(false)) fault("Failded to load image");
  }
  if (SplashLoadCrossPromotion) co_return;
  show();
  if (!forceReplace && !updatesChecked()) checkForUpdates();
}

std::function<void()> PromoHandler::getBtnAction(const std::string& id) const {
  return [id, prefix = prefix_] {
    if (!isPackageId(id)) {
      platform::log::error("{}not opening the store for \"{}\": not a package identifier", prefix,
                           platform::excerpt(id));
      return;
    }
    const std::string store = PromoSettings::appDetailsLink();
    if (store.empty()) {
      platform::log::error("{}not opening the store for {}: links.app_details is not set", prefix,
                           id);
      return;
    }
    platform::LinkOpener::open(store + id);
  };
}

int PromoHandler::showRandomApp(engine::Image& image, const std::vector<engine::Button*>& buttons,
                                std::string& pickedId, PromoSprite* shown) {
  const auto& items = _currentDesc.value().Items;
  // An empty list has nothing to pick: the panel stays as it is.
  if (items.empty()) return -1;
  std::uniform_int_distribution<int> pick(0, int(items.size()) - 1);
  const int index = pick(randomEngine());
  pickedId = items.at(std::size_t(index)).Id;
  if (pickedId == packageId_) {
    image.setEnabled(false);
  } else if (auto sprite = files_.GetSprite(index)) {
    image.sprite = sprite->picture;
    image.setEnabled(true);
    if (shown) *shown = *sprite;
  } else {
    // Its icon could not be downloaded: no picture, but the buttons still lead to the app.
    image.setEnabled(false);
  }
  for (engine::Button* button : buttons) {
    // A new build replaces the listeners of the one before, so one tap opens one page.
    button->removeAllListeners();
    button->addListener(getBtnAction(pickedId));
  }
  return index;
}
