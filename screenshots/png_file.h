#pragma once
// Images as PNG files (through libpng).
#include <filesystem>
#include <optional>
#include <string>

#include "screenshots/page_image.h"

namespace tessavar::screenshots {

// false and error when the file cannot be written.
bool WritePng(const std::filesystem::path& file, const Image& image, std::string& error);

// nullopt when the file cannot be read as an 8-bit RGB PNG.
std::optional<Image> ReadPng(const std::filesystem::path& file);

}  // namespace tessavar::screenshots
