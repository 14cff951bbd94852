#pragma once
// The one device a typed name stands for.
#include <string>
#include <string_view>

#include "database/database.h"

namespace tessavar::answers {

struct NamedDevice {
  int device = 0;  // 0 when the name finds none or several
  std::string error;
};

// As the data book's reference search matches names exactly; a name that
// several devices carry is an error naming them.
NamedDevice DeviceNamed(database::Database& db, std::string_view name);

}  // namespace tessavar::answers
