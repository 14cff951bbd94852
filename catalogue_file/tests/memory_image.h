#pragma once
// A model image held in memory, section by section: where the tests and the
// fuzzer write an image, change its bytes and read it back.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_file/model_image.h"

namespace tessavar::catalogue_file::testing {

using Sections = std::map<std::string, std::vector<uint8_t>, std::less<>>;

// An image held in memory, section by section.
class MemoryImage : public ImageSink, public ImageSource {
 public:
  bool Section(std::string_view name, std::span<const uint8_t> bytes) override {
    sections[std::string(name)].assign(bytes.begin(), bytes.end());
    return true;
  }
  std::optional<uint64_t> Size(std::string_view name) override {
    auto found = sections.find(name);
    if (found == sections.end()) return std::nullopt;
    return found->second.size();
  }
  bool Read(std::string_view name, uint64_t offset, std::span<uint8_t> into) override {
    auto found = sections.find(name);
    if (found == sections.end() || offset > found->second.size() ||
        into.size() > found->second.size() - offset)
      return false;
    std::copy_n(found->second.begin() + static_cast<std::ptrdiff_t>(offset), into.size(),
                into.begin());
    return true;
  }
  Sections sections;
};

}  // namespace tessavar::catalogue_file::testing
