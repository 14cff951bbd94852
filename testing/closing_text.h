#pragma once
// The closing text as the program leaves it in the terminal: its eight lines
// without trailing blanks.
#include <string>
#include <vector>

namespace tessavar::testing {

inline const std::vector<std::string> kClosingLines = {
    "                  Thank you for using",
    "     Halvorn Tessavar",
    "",
    "",
    "     Some mistakes could have slipped into the database,",
    "     Please consult the Data Book for more information.",
    "",
    "",
};

}  // namespace tessavar::testing
