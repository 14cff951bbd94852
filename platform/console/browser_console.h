#pragma once
// The console in a web page (the Emscripten build): the page shows the text
// page as rows of real text and the graphics picture on a canvas; keys and
// clicks on the function-key bar come from the page. A wait for a key yields
// to the browser (Asyncify) until the page has a key for the program.
#include <memory>

#include "platform/pc/console.h"

namespace tessavar::platform {

// The one console of the page; the page's script reaches it through the
// functions the program exports (browser_console.cpp).
std::unique_ptr<Console> CreateBrowserConsole();

}  // namespace tessavar::platform
