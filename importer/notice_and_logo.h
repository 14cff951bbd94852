#pragma once
// The notice screen and the title's logo of an imported catalogue, as the
// text sources notice.txt and logo.txt (UTF-8, every character in code
// page 437).
#include <string>
#include <vector>

namespace tessavar::importer {

// Where the data came from (the input file names, the date, the number of
// devices), that the figures are as published, and to check a device's
// datasheet before relying on it. At most 22 lines of 78 characters.
std::string ImportNotice(const std::vector<std::string>& inputNames, const std::string& date,
                         int devices);

// An amplifier symbol: 45 rows of 65 cells, "#" ink and "." blank.
std::string ImportLogo();

}  // namespace tessavar::importer
