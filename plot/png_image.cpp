/*
 * Draws SVG text into a cairo image and encodes that as PNG bytes in memory. The librsvg and cairo
 * functions are called through the table of a DrawingLibrary, and the Owned pointers release what
 * they made through the same table, on the early returns too. An error text in the result means
 * that there are no bytes to use.
 */
#include "plot/png_image.h"

#include <cmath>
#include <memory>

namespace tessavar::plot {
namespace {

// Releases what a drawing function made, through the loaded library.
template <typename Object, auto Release>
struct Releaser {
  // Not owned: the table must outlive the object it releases.
  const DrawingFunctions* f;
  void operator()(Object* object) const { (f->*Release)(object); }
};
template <typename Object, auto Release>
using Owned = std::unique_ptr<Object, Releaser<Object, Release>>;

using Handle = Owned<RsvgHandle, &DrawingFunctions::gObjectUnref>;
using Surface = Owned<cairo_surface_t, &DrawingFunctions::cairoSurfaceDestroy>;
using Context = Owned<cairo_t, &DrawingFunctions::cairoDestroy>;

// Cairo hands over the PNG in pieces; closure is the string that collects them.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The message of a GLib error, freed.
std::string Said(const DrawingFunctions& f, GError* error) {
  if (error == nullptr) return "?";
  std::string message = error->message;
  // The text was copied above, since it goes with the error.
  f.gErrorFree(error);
  return message;
}

}  // namespace

PngImage RenderPng(std::string_view svg, const DrawingLibrary& library) {
  PngImage image;
  if (!library.functions) {
    image.error = library.error;
    return image;
  }
  const DrawingFunctions& f = *library.functions;
  GError* error = nullptr;
  Handle handle(
      f.rsvgHandleNewFromData(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
      {&f});
  if (!handle) {
    image.error = "the SVG could not be read: " + Said(f, error);
    return image;
  }
  double width = 0, height = 0;
  if (!f.rsvgHandleGetIntrinsicSizeInPixels(handle.get(), &width, &height)) {
    image.error = "the SVG has no size";
    return image;
  }
  // Rounded up so that a fraction of a pixel is not cut off: a width of 900.5 gives 901 columns.
  Surface surface(f.cairoImageSurfaceCreate(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width)),
                                            static_cast<int>(std::ceil(height))),
                  {&f});
  // Cairo reports failure through the surface's status and does not return null, so a null test
  // would miss it.
  if (f.cairoSurfaceStatus(surface.get()) != CAIRO_STATUS_SUCCESS) {
    image.error = "no image of the SVG's size could be made";
    return image;
  }
  Context cr(f.cairoCreate(surface.get()), {&f});
  // The document's own size, so one SVG pixel covers one image pixel.
  RsvgRectangle viewport{0, 0, width, height};
  if (!f.rsvgHandleRenderDocument(handle.get(), cr.get(), &viewport, &error)) {
    image.error = "the SVG could not be drawn: " + Said(f, error);
    return image;
  }
  if (f.cairoSurfaceWriteToPngStream(surface.get(), Append, &image.bytes) != CAIRO_STATUS_SUCCESS) {
    image.error = "the PNG could not be written";
    // Pieces may have arrived before the failure; half a PNG must not be handed on.
    image.bytes.clear();
  }
  return image;
}

}  // namespace tessavar::plot
