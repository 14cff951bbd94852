/*
 * Writes and reads images through libpng's simplified interface, with the pixels in the layout
 * Image uses: three bytes a pixel and no padding between rows.
 */
#include "screenshots/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace tessavar::screenshots {

bool WritePng(const std::filesystem::path& file, const Image& image, std::string& error) {
  // A new file beside the old one takes its place only when it is complete.
  std::filesystem::path part = file;
  part += ".part";
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&png, part.c_str(), 0, image.rgb.data(), image.width * 3, nullptr)) {
    error = "cannot write " + file.string() + ": " + png.message;
    std::filesystem::remove(part);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(part, file, ec);
  if (ec) {
    // The message is built before remove, which overwrites ec with its own result.
    error = "cannot write " + file.string() + ": " + ec.message();
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}

std::optional<Image> ReadPng(const std::filesystem::path& file) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, file.c_str())) return std::nullopt;
  // The format is set between the two read calls: libpng converts the pixels to it, and
  // PNG_IMAGE_SIZE depends on it, so the buffer can be sized only afterwards.
  png.format = PNG_FORMAT_RGB;
  Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 means tightly packed rows.
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace tessavar::screenshots
