#pragma once
// PNG files to and from PixelImage, through SDL2_image.
#include <filesystem>
#include <string>

#include "engine/assets.hpp"

namespace eng {

// Fills `image` (0xRRGGBBAA, top row first); on failure returns false with `error` set, one line
// naming the file. A size past 8192 a side or 128 MiB decoded is refused before anything is allocated.
bool loadPng(const std::filesystem::path& file, PixelImage& image, std::string& error);
bool savePng(const std::filesystem::path& file, const PixelImage& image, std::string& error);
// Makes Assets load "<name>.png" sprites from the asset root with loadPng.
void installPngLoader(Assets& assets);

}  // namespace eng
