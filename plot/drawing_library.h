#pragma once
// librsvg and cairo (with GLib under them), loaded when the first PNG is
// drawn rather than linked: with what they bring they are 46 shared
// libraries, which cost start-up time and resident memory on every run, for
// an output few runs ask for. They are opened by their fixed sonames only.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <string>
#include <string_view>

namespace tessavar::plot {

// The functions a PNG is drawn with, typed as the headers declare them.
struct DrawingFunctions {
  decltype(&rsvg_handle_new_from_data) rsvgHandleNewFromData = nullptr;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) rsvgHandleGetIntrinsicSizeInPixels = nullptr;
  decltype(&rsvg_handle_render_document) rsvgHandleRenderDocument = nullptr;
  decltype(&g_object_unref) gObjectUnref = nullptr;
  decltype(&g_error_free) gErrorFree = nullptr;
  decltype(&cairo_image_surface_create) cairoImageSurfaceCreate = nullptr;
  decltype(&cairo_surface_status) cairoSurfaceStatus = nullptr;
  decltype(&cairo_surface_destroy) cairoSurfaceDestroy = nullptr;
  decltype(&cairo_create) cairoCreate = nullptr;
  decltype(&cairo_destroy) cairoDestroy = nullptr;
  decltype(&cairo_surface_write_to_png_stream) cairoSurfaceWriteToPngStream = nullptr;
};

// The sonames the functions come from (Debian's librsvg2-2 and what it
// depends on). Only tests name others.
struct DrawingLibraryNames {
  std::string_view rsvg = "librsvg-2.so.2";
  std::string_view cairo = "libcairo.so.2";
  std::string_view gobject = "libgobject-2.0.so.0";
  std::string_view glib = "libglib-2.0.so.0";
};

struct DrawingLibrary {
  std::shared_ptr<const DrawingFunctions> functions;  // null when the load failed
  std::string error;  // why PNG output cannot be had; empty when it can
};

// Opens the libraries and resolves every function, or says which library or
// function is missing. The libraries stay loaded to the end of the process.
DrawingLibrary LoadDrawingLibrary(const DrawingLibraryNames& names = {});

// The program's libraries, loaded at the first call and kept.
const DrawingLibrary& ProgramDrawingLibrary();

}  // namespace tessavar::plot
