/*
 * Splits bytes into lines by the PC's conventions and writes lines in the same form; PcTextLines
 * runs a PcTextReader until AtEnd.
 */
#include "database/pc_text.h"

#include <algorithm>

namespace tessavar::database {

// The bytes are viewed, not copied, so they must outlive the reader.
PcTextReader::PcTextReader(std::span<const uint8_t> bytes) : bytes_(bytes) {
  auto end = std::find(bytes_.begin(), bytes_.end(), kEndOfText);
  bytes_ = bytes_.first(static_cast<size_t>(end - bytes_.begin()));
}

std::string PcTextReader::ReadLine(size_t maxLength) {
  std::string line;
  while (pos_ < bytes_.size() && bytes_[pos_] != kCarriageReturn) {
    // Characters past maxLength are still consumed, so the next call starts on a new line and not
    // in this one's tail.
    if (line.size() < maxLength) line += static_cast<char>(bytes_[pos_]);
    ++pos_;
  }
  if (pos_ < bytes_.size()) ++pos_;  // the carriage return
  if (pos_ < bytes_.size() && bytes_[pos_] == kLineFeed) ++pos_;
  return line;
}

void AppendPcLine(std::vector<uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(kCarriageReturn);
  out.push_back(kLineFeed);
}

std::vector<std::string> PcTextLines(std::span<const uint8_t> bytes, size_t maxLength) {
  std::vector<std::string> lines;
  PcTextReader reader(bytes);
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine(maxLength));
  return lines;
}

}  // namespace tessavar::database
