#include "engine/sdl_platform.hpp"

#include <SDL2/SDL.h>

#include <stdexcept>

#include "engine/platform.hpp"

namespace eng {

namespace {
std::runtime_error sdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }
}  // namespace

// ---- SdlVideo -----------------------------------------------------------------------------

SdlVideo::SdlVideo(const SdlPlatformOptions& options) : headless_(options.headless) {
  if (options.width <= 0 || options.height <= 0) {
    throw std::runtime_error("window size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                             " is not positive");
  }
  if (headless_) {
    // The driver is chosen when video starts, so this must come first.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // A plain memory surface behind the window: otherwise SDL presents it through GL, which
    // offscreen means a software GL rasteriser at several times the cost.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // The screen may sleep until the game asks otherwise (Screen::setNeverSleep).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Touch arrives as touch; SDL's synthetic mouse copies would double every tap.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw sdlError("SDL video init failed");
  const char* driver = SDL_GetCurrentVideoDriver();
  if (headless_ && (!driver || std::string(driver) != "offscreen")) {
    log().warning(std::string("headless run on the \"") + (driver ? driver : "?") +
                  "\" video driver: video was started before the offscreen driver could be chosen");
  }

  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (headless_) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    flags |= SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    auto e = sdlError("cannot create the window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw e;
  }
  widestAspect_ = options.widestAspect;
  const bool software = headless_ || options.softwareRenderer;
  if (!software) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) log().warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
  }
  if (!renderer_) {
    // Drawn in software, a window is best presented from a plain memory surface too: through an
    // accelerated texture it pays an upload every frame and the driver's own copy of the picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    auto e = sdlError("cannot create a renderer");
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw e;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Text input is on by default on desktops; say so anyway for platforms where it is not.
  SDL_StartTextInput();
}

SdlVideo::~SdlVideo() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlVideo::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlVideo::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

SdlVideo::Area SdlVideo::gameArea() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Area area{0, 0, w, h};
  if (widestAspect_ > 0 && float(w) > float(h) * widestAspect_) {
    area.w = std::max(1, int(std::lround(float(h) * widestAspect_)));
    area.x = (w - area.w) / 2;
  }
  return area;
}

int SdlVideo::refreshRate() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

// ---- SdlPlatform --------------------------------------------------------------------------

SdlPlatform::SdlPlatform(SdlPlatformOptions options) : video_(std::make_shared<SdlVideo>(options)) {}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::syncScreen(Engine& engine) {
  Screen& s = engine.subsystem<Screen>();
  const SdlVideo::Area area = video_->gameArea();
  const int w = area.w, h = area.h;
  if (w <= 0 || h <= 0) return;  // minimised windows may report nothing
  s.setMetrics(w, h, video_->refreshRate());
  s.setSafeArea({0, 0, float(w), float(h)});
  synced_ = true;
}

void SdlPlatform::applyNeverSleep(Engine& engine) {
  const bool on = engine.subsystem<Screen>().neverSleep();
  if (on == !SDL_IsScreenSaverEnabled()) return;
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

Vec2 SdlPlatform::toScreen(float windowX, float windowY) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(video_->window(), &ww, &wh);
  float ow = float(video_->outputWidth()), oh = float(video_->outputHeight());
  float sx = ww > 0 ? ow / float(ww) : 1.f, sy = wh > 0 ? oh / float(wh) : 1.f;
  // SDL counts from the top; the engine from the bottom, and from the game area's corner.
  const SdlVideo::Area area = video_->gameArea();
  return {windowX * sx - float(area.x), oh - windowY * sy - float(area.y)};
}

void SdlPlatform::pollEvents(Engine& engine) {
  if (!synced_) syncScreen(engine);
  applyNeverSleep(engine);
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(engine, e);
}

void SdlPlatform::waitEvents(Engine& engine) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, kBackgroundWaitMs)) handleEvent(engine, e);
}

void SdlPlatform::handleEvent(Engine& engine, const SDL_Event& e) {
  Input& in = engine.subsystem<Input>();
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != SDL_GetWindowID(video_->window())) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          syncScreen(engine);
          break;
        // Minimised or hidden is the background: the services hear an application pause and
        // the engine stops running frames until the window is back.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (!minimized_) engine.notifyPause(true);
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          if (minimized_) engine.notifyPause(false);
          minimized_ = false;
          syncScreen(engine);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      in.pointerDown(toScreen(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      in.pointerUp(toScreen(float(e.button.x), float(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      in.pointerMove(toScreen(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One pointer: the first finger down drives it until it lifts.
      long long id = (long long)e.tfinger.fingerId;
      if (e.type == SDL_FINGERDOWN && !finger_) finger_ = id;
      if (!finger_ || *finger_ != id) break;
      float ow = float(video_->outputWidth()), oh = float(video_->outputHeight());
      const SdlVideo::Area area = video_->gameArea();
      Vec2 p{e.tfinger.x * ow - float(area.x), oh - e.tfinger.y * oh - float(area.y)};
      if (e.type == SDL_FINGERDOWN) {
        in.pointerDown(p);
      } else if (e.type == SDL_FINGERMOTION) {
        in.pointerMove(p);
      } else {
        in.pointerUp(p);
        finger_.reset();
      }
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (Key k = keyFromSdl(e.key.keysym.sym); k != Key::None) in.pressKey(k);
      break;
    case SDL_KEYUP:
      if (Key k = keyFromSdl(e.key.keysym.sym); k != Key::None) in.releaseKey(k);
      break;
    case SDL_TEXTINPUT:
      in.typeText(e.text.text);
      break;
    default:
      break;
  }
}

Key keyFromSdl(int code) {
  switch (code) {
    case SDLK_n: return Key::N;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // Android's back button
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F12: return Key::F12;
    default: return Key::None;
  }
}

}  // namespace eng
