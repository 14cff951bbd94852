#pragma once
// Text as the PC's text files hold it (VELDRIN.ARR, COPY): a carriage return
// ends a line and a line feed right after it is skipped; a line feed alone is
// an ordinary character; Ctrl-Z ends the text.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessavar::database {

inline constexpr uint8_t kCarriageReturn = 13;
inline constexpr uint8_t kLineFeed = 10;
inline constexpr uint8_t kEndOfText = 26;  // Ctrl-Z

inline constexpr size_t kWholeLine = std::numeric_limits<size_t>::max();

class PcTextReader {
 public:
  explicit PcTextReader(std::span<const uint8_t> bytes);

  // Nothing is left before the end of the text.
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  // At most maxLength characters of the current line (the rest of it is
  // skipped); then on to the start of the next line. At the end: empty.
  std::string ReadLine(size_t maxLength = kWholeLine);

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// Appends text and the line end a PC text file writes (CR LF).
void AppendPcLine(std::vector<uint8_t>& out, std::string_view text);

// Every line of the text, each cut to maxLength characters; a last line
// without a line end is a line too.
std::vector<std::string> PcTextLines(std::span<const uint8_t> bytes, size_t maxLength = kWholeLine);

}  // namespace tessavar::database
