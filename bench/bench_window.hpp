#pragma once
// The software-drawn 540 × 960 window the drawing benchmarks time, on SDL's offscreen driver.
#include <cstdlib>
#include <memory>

#include "engine/engine.hpp"
#include "engine/sdl_platform.hpp"

namespace bench {

inline std::unique_ptr<eng::SdlPlatform> offscreenWindow(eng::Engine& engine, int width = 540, int height = 960) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  eng::SdlPlatformOptions o;
  o.headless = true;
  o.width = width;
  o.height = height;
  auto platform = std::make_unique<eng::SdlPlatform>(o);
  platform->syncScreen(engine);
  return platform;
}

}  // namespace bench
