#pragma once
// The model image: the database an open makes from a catalogue's rows, kept
// beside them in the file it was made from, so that a file as the tool wrote
// it opens without its rows being read again. It is made of sections of
// bytes (the layout is in data/catalogue-database.md) and is read as
// untrusted input: every size, index and span is checked before it is used,
// and an image that fails is refused whole.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "database/database.h"

namespace tessavar::catalogue_file {

// The layout's version, the first number of the "head" section. An image
// of another version is left unread: the rows are read instead.
inline constexpr uint32_t kModelImageVersion = 1;

// Where an image is written: its sections one at a time, in order.
class ImageSink {
 public:
  virtual ~ImageSink() = default;
  // False when the section cannot be kept.
  virtual bool Section(std::string_view name, std::span<const uint8_t> bytes) = 0;
};

// Where an image is read from, a piece at a time.
class ImageSource {
 public:
  virtual ~ImageSource() = default;
  // The size of a section in bytes; nullopt when the image has none.
  virtual std::optional<uint64_t> Size(std::string_view section) = 0;
  // The bytes of a section from an offset; false when they cannot be read.
  virtual bool Read(std::string_view section, uint64_t offset, std::span<uint8_t> into) = 0;
};

// The image of a catalogue's model as the open leaves it (its shown names
// given), but for what the open makes again (the search's columns and the
// match list). False when the model holds what the layout cannot, or the
// sink refuses a section.
bool WriteModelImage(const database::Database& db, ImageSink& sink);

enum class ImageReading : uint8_t {
  Read,          // db holds the model, but for its search's columns and match list
  OtherVersion,  // no head of this version: db untouched
  Refused,       // the image is damaged: db empty, what is wrong told
};

// db replaced by the model of the image. Refused tells "its model image
// ..." (the caller names the file and says it is damaged).
ImageReading ReadModelImage(ImageSource& source, database::Database& db, std::string& problem);

}  // namespace tessavar::catalogue_file
