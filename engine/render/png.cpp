/*
 * Moves pictures between PNG files and PixelImage buffers of packed pixels. Loading first holds
 * the size claimed in the file's header to fixed limits, then lets SDL_image decode the file and
 * copies the converted rows out. Saving wraps the caller's pixels in a surface and writes that.
 * Failures return false with a message naming the file.
 */
#include "engine/render/png.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

// SDL_image allocates whatever the header claims, so a few bytes could ask for gigabytes: the
// size is read from the header first and held to what a picture of this game could need.
constexpr std::uint32_t kMaxSide = 8192;
// At four bytes a pixel, 8192 x 4096 just fits, while 8192 x 8192 (256 MiB) is refused although
// each side is allowed.
constexpr std::uint64_t kMaxDecodedBytes = 128ull << 20;

bool checkHeader(const std::filesystem::path& file, std::string& error) {
  // The signature, then the first chunk, which must be IHDR: length, type, width, height.
  std::array<unsigned char, 24> h{};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.string() + ": cannot open it";
    return false;
  }
  in.read(reinterpret_cast<char*>(h.data()), h.size());
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // A file shorter than 24 bytes fails on gcount, so the zeros left in h are not read as a size.
  if (in.gcount() != std::streamsize(h.size()) || std::memcmp(h.data(), kSignature, 8) != 0 ||
      std::memcmp(h.data() + 12, "IHDR", 4) != 0) {
    error = "cannot read " + file.string() + ": not a PNG file";
    return false;
  }
  auto be32 = [&](std::size_t at) {
    return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 | std::uint32_t(h[at + 2]) << 8 | h[at + 3];
  };
  const std::uint32_t w = be32(16), hgt = be32(20);
  // 64-bit, since 65536 x 65536 already overflows 32 bits; sides too large even for this product
  // are refused by the side limit.
  const std::uint64_t bytes = std::uint64_t(w) * hgt * 4;
  if (w == 0 || hgt == 0 || w > kMaxSide || hgt > kMaxSide || bytes > kMaxDecodedBytes) {
    error = "cannot read " + file.string() + ": it claims " + std::to_string(w) + " x " + std::to_string(hgt) +
            " pixels; at most " + std::to_string(kMaxSide) + " a side and " + std::to_string(kMaxDecodedBytes >> 20) +
            " MiB decoded";
    return false;
  }
  return true;
}

}  // namespace

bool loadPng(const std::filesystem::path& file, PixelImage& image, std::string& error) {
  if (!checkHeader(file, error)) return false;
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
  // The image is first touched here, so a failed load leaves the caller's picture as it was.
  image.width = s->w;
  image.height = s->h;
  image.rgba.resize(std::size_t(s->w) * std::size_t(s->h));
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Copied row by row because a surface's pitch may exceed its width times 4, while image.rgba
    // has no padding.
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
  // The surface borrows the vector's memory: the image must outlive it, and freeing the surface
  // leaves the pixels alone.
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
