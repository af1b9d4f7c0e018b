// PNG files of premultiplied 32-bit pixels, through libpng's simplified API (8-bit
// RGBA files with straight alpha).
#pragma once

#include <string>

#include "PixelSurface.h"

namespace veskhost {

// Writes the pixels; false with a reason in `error` on failure.
bool WritePng(const std::string& path, const PixelView& pixels, std::string& error);
// Reads the file into `surface` (premultiplied); false with a reason in `error`.
bool ReadPng(const std::string& path, PixelSurface& surface, std::string& error);

}  // namespace veskhost
