#include "shell/startup_check.h"

#include <string>

#include "database/file_damage.h"
#include "database/file_names.h"

namespace tessavar::shell {
namespace {

using namespace database;

constexpr size_t kMemoryNeeded = 200000;

// The files the program needs, in the order they are checked.
constexpr const char* kRequiredFiles[] = {kDevicesFile, kNoticeFile, kCountsFile, kDictionariesFile,
                                          kLogoFile};

}  // namespace

bool PreloadCheck(platform::Platform& p, bool classicFiles) {
  auto& t = p.text;
  t.Window(1, 1, platform::kColumns, platform::kRows);
  t.ClrScr();
  bool ok = true;
  if (p.largestFreeBlock() < kMemoryNeeded) {
    t.WriteLn("...NOT ENOUGH MEMORY...");
    ok = false;
  }
  if (!classicFiles) return ok;
  bool opened = true;
  for (const char* name : kRequiredFiles) {
    if (!p.files.CanOpen(name)) {
      t.WriteLn(std::string("ERROR WHILE OPENING ") + name + " ...");
      opened = ok = false;
    }
  }
  // Files that open but disagree are refused before anything is shown.
  if (opened) {
    for (const FileDamage& damage : FindDamage(p.files)) {
      t.WriteLn("DAMAGED " + DamageText(damage));
      ok = false;
    }
  }
  return ok;
}

}  // namespace tessavar::shell
