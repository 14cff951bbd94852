#include "database/loading.h"

namespace tessavar::database {

// Placeholder until the loader lands.
bool PreloadCheck(platform::Platform& p) {
  p.text.ClrScr();
  return true;
}

void LoadDatabase(platform::Platform&, Database& db) {
  db.DeviceCount = 0;
}

}  // namespace tessavar::database
