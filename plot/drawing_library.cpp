/*
 * Loads the PNG drawing functions at run time and hands them out as one table. LoadDrawingLibrary
 * opens four libraries, then resolves each function, and stops at the first failure with a message
 * in error. ProgramDrawingLibrary does this once per process and keeps the outcome. Callers test
 * functions for null before drawing.
 */
#include "plot/drawing_library.h"

#include <dlfcn.h>

namespace tessavar::plot {
namespace {

std::string Needs(std::string_view why) {
  return "PNG output needs librsvg and cairo (Debian's librsvg2-2; --format svg works without "
         "them): " +
         std::string(why);
}

// Opens one library by its soname; RTLD_LOCAL keeps its symbols out of the
// program's own lookups, RTLD_NOW finds a broken install here, not while
// drawing. The handle is never closed: GLib cannot be unloaded.
void* Open(std::string_view soname, std::string& error) {
  // A string_view need not end in a null, which dlopen requires, hence the temporary string; it
  // lives until the call returns.
  void* library = ::dlopen(std::string(soname).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // dlerror gives the latest failure and clears it, so it is read once and kept; it may be null,
    // which the fallback text covers.
    const char* said = ::dlerror();
    error = Needs(said != nullptr ? said : std::string(soname) + ": cannot be loaded");
  }
  return library;
}

// Resolves one function of library into to, typed as its declaration.
template <typename Function>
bool Resolve(void* library, std::string_view soname, const char* name, Function& to,
             std::string& error) {
  // Function is deduced from the DrawingFunctions field passed in, so the cast takes its type from
  // the library's own header declaration.
  to = reinterpret_cast<Function>(::dlsym(library, name));
  if (to == nullptr) error = Needs(std::string(soname) + " has no function " + name);
  return to != nullptr;
}

}  // namespace

DrawingLibrary LoadDrawingLibrary(const DrawingLibraryNames& names) {
  DrawingLibrary loaded;
  // An alias into the result, so whatever Open or Resolve writes is already in what the early
  // returns hand back.
  std::string& error = loaded.error;
  void* rsvg = Open(names.rsvg, error);
  if (rsvg == nullptr) return loaded;
  void* cairo = Open(names.cairo, error);
  if (cairo == nullptr) return loaded;
  void* gobject = Open(names.gobject, error);
  if (gobject == nullptr) return loaded;
  void* glib = Open(names.glib, error);
  if (glib == nullptr) return loaded;

  // Filled while still mutable; the result holds it as pointer to const, so it cannot be changed
  // through there afterwards.
  auto f = std::make_shared<DrawingFunctions>();
  // The && chain stops at the first missing function, so error names that one and is not
  // overwritten by later lookups.
  bool resolved =
      Resolve(rsvg, names.rsvg, "rsvg_handle_new_from_data", f->rsvgHandleNewFromData, error) &&
      Resolve(rsvg, names.rsvg, "rsvg_handle_get_intrinsic_size_in_pixels",
              f->rsvgHandleGetIntrinsicSizeInPixels, error) &&
      Resolve(rsvg, names.rsvg, "rsvg_handle_render_document", f->rsvgHandleRenderDocument,
              error) &&
      Resolve(gobject, names.gobject, "g_object_unref", f->gObjectUnref, error) &&
      Resolve(glib, names.glib, "g_error_free", f->gErrorFree, error) &&
      Resolve(cairo, names.cairo, "cairo_image_surface_create", f->cairoImageSurfaceCreate,
              error) &&
      Resolve(cairo, names.cairo, "cairo_surface_status", f->cairoSurfaceStatus, error) &&
      Resolve(cairo, names.cairo, "cairo_surface_destroy", f->cairoSurfaceDestroy, error) &&
      Resolve(cairo, names.cairo, "cairo_create", f->cairoCreate, error) &&
      Resolve(cairo, names.cairo, "cairo_destroy", f->cairoDestroy, error) &&
      Resolve(cairo, names.cairo, "cairo_surface_write_to_png_stream",
              f->cairoSurfaceWriteToPngStream, error);
  // The table is published only when complete: a non-null functions pointer means each entry in it
  // can be called.
  if (resolved) loaded.functions = std::move(f);
  return loaded;
}

const DrawingLibrary& ProgramDrawingLibrary() {
  // A local static is initialised once, even with several threads calling. A failed load is kept
  // too, so later calls return the same error without trying again.
  static const DrawingLibrary library = LoadDrawingLibrary();
  return library;
}

}  // namespace tessavar::plot
