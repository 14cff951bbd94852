#include "plot/png_image.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

namespace tessavar::plot {
namespace {

struct GObjectRelease {
  void operator()(void* p) const { g_object_unref(p); }
};
struct SurfaceRelease {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextRelease {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PngImage RenderPng(std::string_view svg) {
  PngImage image;
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, GObjectRelease> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
  if (!handle) {
    image.error = std::string("the SVG could not be read: ") + (error ? error->message : "?");
    if (error) g_error_free(error);
    return image;
  }
  double width = 0, height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
    image.error = "the SVG has no size";
    return image;
  }
  std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width)),
                                 static_cast<int>(std::ceil(height))));
  std::unique_ptr<cairo_t, ContextRelease> cr(cairo_create(surface.get()));
  RsvgRectangle viewport{0, 0, width, height};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
    image.error = std::string("the SVG could not be drawn: ") + (error ? error->message : "?");
    if (error) g_error_free(error);
    return image;
  }
  if (cairo_surface_write_to_png_stream(surface.get(), Append, &image.bytes) !=
      CAIRO_STATUS_SUCCESS) {
    image.error = "the PNG could not be written";
    image.bytes.clear();
  }
  return image;
}

}  // namespace tessavar::plot
