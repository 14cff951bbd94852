#pragma once
// The catalogue's texts are code page 437; the exports are UTF-8.
#include <string>
#include <string_view>

namespace tessavar::importer {

// A UTF-8 text in code page 437, each character the code page lacks (or a
// malformed byte, or a glyph the database's files cannot hold: "♪", "→")
// written as "?", each control character as a blank.
std::string ToCp437(std::string_view utf8);

}  // namespace tessavar::importer
