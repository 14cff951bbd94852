#include "finder/device_cells.h"

#include "platform/text/cp437.h"
#include "screen/text_utils.h"

namespace tessavar::finder {

Cell CellOf(const database::Database& db, int device, const Field& field) {
  std::string text = screen::CompactBlanks(FieldText(db, device, field));
  Cell cell;
  if (field.numeric) {
    cell.number = FieldNumber(text);
    if (!cell.number) return cell;
  }
  cell.text = platform::Cp437ToUtf8(text);
  return cell;
}

}  // namespace tessavar::finder
