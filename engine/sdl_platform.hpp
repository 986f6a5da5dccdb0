#pragma once
// The SDL2 platform: a window (or SDL's offscreen driver when headless), its 2D renderer, and the
// translation of SDL events into Input, Screen metrics, quit and application pause.
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "engine/input.hpp"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

struct SdlPlatformOptions {
  bool headless = false;    // offscreen video driver and a software renderer
  bool fullscreen = false;  // desktop fullscreen; ignored when headless
  int width = 540, height = 960;
  std::string title = "Catwalk";
  bool vsync = false;         // windowed runs only; the frame loop paces itself otherwise
  bool softwareRenderer = false;  // forced when headless
  // Widest width ÷ height the game is drawn at (0: any). A wider window shows the game centred at
  // this shape between black bars, and the game sees only that area as its screen.
  float widestAspect = 0;
};

// The window and renderer, shared by the platform and the Renderer so either may go first.
class SdlVideo {
public:
  // Throws std::runtime_error naming what SDL refused.
  explicit SdlVideo(const SdlPlatformOptions& options);
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  bool headless() const { return headless_; }
  bool vsync() const { return vsync_; }
  // The drawable size in pixels.
  int outputWidth() const;
  int outputHeight() const;
  int refreshRate() const;  // 60 when the display does not say
  // Where the game draws, in output pixels from the top-left: the whole output, or its centred
  // part of the widest aspect allowed.
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Area gameArea() const;

private:
  float widestAspect_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool headless_ = false;
  bool vsync_ = false;
};

class SdlPlatform final : public Platform {
public:
  // How long a wait on a minimised window's events lasts at most, so the loop still sees a quit
  // that comes from outside the window.
  static constexpr int kBackgroundWaitMs = 250;

  // Throws std::runtime_error when SDL cannot give a window and renderer.
  explicit SdlPlatform(SdlPlatformOptions options = {});
  ~SdlPlatform() override;

  void pollEvents(Engine& engine) override;
  bool quitRequested() const override { return quit_; }
  bool headless() const override { return video_->headless(); }
  bool minimized() const override { return minimized_; }
  // One event (SDL_WaitEventTimeout), handled as pollEvents would.
  void waitEvents(Engine& engine) override;

  const std::shared_ptr<SdlVideo>& video() const { return video_; }
  // Pushes the window's size, refresh rate and safe area into Screen (done on the first poll and
  // on every resize; tests on a TestEngine call it themselves).
  void syncScreen(Engine& engine);
  // Keeps the display awake through SDL while Screen::neverSleep() holds (done on every poll).
  void applyNeverSleep(Engine& engine);
  void requestQuit() { quit_ = true; }
  // One event as pollEvents handles it (tests feed synthetic events through here).
  void handleEvent(Engine& engine, const SDL_Event& event);

private:
  Vec2 toScreen(float windowX, float windowY) const;

  std::shared_ptr<SdlVideo> video_;
  bool quit_ = false;
  bool synced_ = false;
  bool minimized_ = false;
  std::optional<long long> finger_;  // the touch that drives the pointer
};

// The engine key for an SDL key code (SDL_Keycode); Key::None when the game has no use for it.
Key keyFromSdl(int sdlKeycode);

}  // namespace eng
