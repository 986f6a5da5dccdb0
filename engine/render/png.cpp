#include "engine/render/png.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace eng {

bool loadPng(const std::filesystem::path& file, PixelImage& image, std::string& error) {
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  if (!raw) {
    error = std::string("cannot read ") + file.string() + ": " + IMG_GetError();
    return false;
  }
  // RGBA8888 is packed, so each pixel reads as 0xRRGGBBAA on any byte order.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(raw);
  if (!s) {
    error = std::string("cannot convert ") + file.string() + ": " + SDL_GetError();
    return false;
  }
  image.width = s->w;
  image.height = s->h;
  image.rgba.resize(std::size_t(s->w) * std::size_t(s->h));
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(image.rgba.data() + std::size_t(y) * std::size_t(s->w),
                static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch),
                std::size_t(s->w) * 4);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

bool savePng(const std::filesystem::path& file, const PixelImage& image, std::string& error) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != std::size_t(image.width) * std::size_t(image.height)) {
    error = "cannot write " + file.string() + ": the image is empty or its size does not match its pixels";
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA8888);
  if (!s) {
    error = std::string("cannot write ") + file.string() + ": " + SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    error = std::string("cannot write ") + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

void installPngLoader(Assets& assets) { assets.setImageLoader(&loadPng); }

}  // namespace eng
