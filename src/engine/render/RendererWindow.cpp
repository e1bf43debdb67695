// The renderer's window and SDL renderer: opening (with the blend modes the mask composition
// needs), closing, the window's size and full screen, and every texture made again after the
// drawing device was reset.
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/render/ParticleDrawer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiPainter.h"
#include "platform/Log.h"
#include "platform/Settings.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

namespace {

// The GL driver stays loaded for the life of the process: unloading it when one runtime ends
// only to load it again for the next one is wasted work, and Mesa keeps process-wide
// allocations that would read as leaks once their library is gone.
void keepGraphicsLibrariesLoaded() {
#if defined(__linux__) && !defined(__ANDROID__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0])
          dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace

void Renderer::open() {
  const auto started = std::chrono::steady_clock::now();
  const auto& o = runtime().options();
  if (o.headless && !std::getenv("SDL_VIDEODRIVER") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    setDriverHint_ = true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
  videoStarted_ = true;
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  Uint32 flags = SDL_WINDOW_RESIZABLE | (o.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = SDL_CreateWindow("Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                             o.height, flags);
  if (!window_) {
    std::string why = SDL_GetError();
    close();
    throw std::runtime_error("cannot open a window: " + why);
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (!o.headless) accelerated |= SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, accelerated);
  if (!renderer_) {
    platform::log::info("renderer: no accelerated renderer ({}), drawing in software",
                        SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer_) {
    std::string why = SDL_GetError();
    close();
    throw std::runtime_error("cannot create a renderer: " + why);
  }
  keepGraphicsLibrariesLoaded();
  SDL_AddEventWatch(&Renderer::onTargetsLost, this);
  watching_ = true;
  keepInside_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                           SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                           SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  keepOutside_ = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  premultipliedOver_ = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Rasterised art is kept in the data folder between runs (a runtime without one keeps none).
  // It is bounded so that it never starves the preference store of disk room.
  const auto& dataDir = runtime().options().dataDir;
  const platform::Settings& settings = runtime().settings();
  RasterCache::Limits limits;
  limits.maxBytes = std::uintmax_t(std::max(0, settings.getInt("art_cache.max_mb", 128))) << 20;
  limits.minFreeBytes = std::uintmax_t(std::max(0, settings.getInt("art_cache.min_free_mb", 32)))
                        << 20;
  textures_ = std::make_unique<TextureCache>(
      renderer_, runtime().assets(),
      RasterCache(dataDir.empty() ? dataDir : dataDir / "art-cache", limits));
  texts_ = std::make_unique<TextCache>(renderer_, runtime().assets());
  particles_ = std::make_unique<ParticleDrawer>(renderer_, *textures_);
  painter_ = std::make_unique<UiPainter>(renderer_, *textures_, *texts_, *particles_);
  syncWindowSize();
  // The mask coverage and layers are made by the first frame that draws a masked sprite.
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_, &info);
  // Most of a start is here with a software GL (the driver's libraries and its threads).
  platform::log::debug(
      "renderer: {} {}x{}, opened in {:.1f} ms", info.name, screenW_, screenH_,
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
          .count());
}

void Renderer::close() {
  if (watching_) SDL_DelEventWatch(&Renderer::onTargetsLost, this);
  watching_ = false;
  painter_.reset();
  particles_.reset();
  texts_.reset();
  textures_.reset();
  dropTargets();
  dropFrameTarget();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    Screen::setWindowSize(previousScreenW_, previousScreenH_);
  }
  if (setDriverHint_) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    setDriverHint_ = false;
  }
}

const char* Renderer::driverName() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name;
}

void Renderer::syncWindowSize() {
  if (!renderer_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) return;
  if (w != screenW_ || h != screenH_) {
    screenW_ = w;
    screenH_ = h;
    Screen::setWindowSize(w, h);
  }
  // Known from the moment the window opens: pictures prepared before the first frame (a
  // loading screen's Start) are made at the size this screen draws them.
  if (textures_) textures_->setReferenceScale(float(Screen::view().h) / Screen::kCanvasHeight);
}

void Renderer::setFullscreen(bool on) {
  if (!window_) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  syncWindowSize();
}

bool Renderer::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

int Renderer::onTargetsLost(void* renderer, SDL_Event* event) {
  // Called on whichever thread sent the event.
  auto* self = static_cast<Renderer*>(renderer);
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
    self->rebuildRequested_ = true;
  // A window shown again, uncovered or resized may have lost what it showed.
  if (event->type == SDL_WINDOWEVENT) switch (event->window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
        self->windowChanged_ = true;
        break;
      default:
        break;
    }
  return 0;
}

void Renderer::rebuildTextures() {
  // Every texture goes: pictures, atlas pages, texts, the particle dot and the render targets
  // (made again by the next frame that draws a masked sprite).
  // The frame that follows asks for what it draws and decodes it before drawing, so nothing
  // is missing from it.
  painter_.reset();
  particles_.reset();
  texts_->clear();
  textures_->clear();
  dropTargets();
  // The kept frame was a texture as well.
  dropFrameTarget();
  particles_ = std::make_unique<ParticleDrawer>(renderer_, *textures_);
  painter_ = std::make_unique<UiPainter>(renderer_, *textures_, *texts_, *particles_);
  ++rebuilds_;
  platform::log::debug("renderer: every texture is made again");
}

}  // namespace engine
