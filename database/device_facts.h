#pragma once
// What the catalogue database knows of a device beyond the classic record.
#include <cstdint>
#include <string_view>

#include "database/fact_texts.h"
#include "database/number_text.h"

namespace tessavar::database {

// As held, by device: the texts are spans of the database's FactTexts, or
// the numbers of its shared texts. Texts in code page 437; empty or unknown
// where the catalogue has nothing.
struct DeviceFacts {
  TextSpan datasheet, sourcePartNumber;
  // The full part number where it is longer than the shown name; else empty.
  TextSpan partNumber;
  int32_t amplifiers = 0;  // per package; 0 unknown
  // Rail-to-rail input and output: 0 no, 1 yes, -1 unknown.
  int8_t railToRailInput = -1, railToRailOutput = -1;
  // Internally compensated: 0 no, 1 yes, -1 unknown (the process byte's bit
  // holds only yes or no).
  int8_t compensated = -1;
  uint16_t maker = 0, package = 0, technology = 0;
  ValueNumber noise1kHz;  // nV per root hertz at 1 kHz; no number when unknown
};

// One device's facts as read: false for a classic database (no facts).
class DeviceFactsView {
 public:
  DeviceFactsView() = default;
  DeviceFactsView(const DeviceFacts& facts, const FactTexts& texts)
      : facts_(&facts), texts_(&texts) {}

  explicit operator bool() const { return facts_ != nullptr; }

  std::string_view Maker() const { return Shared(&DeviceFacts::maker); }
  std::string_view Package() const { return Shared(&DeviceFacts::package); }
  std::string_view Technology() const { return Shared(&DeviceFacts::technology); }
  std::string_view Datasheet() const { return Text(&DeviceFacts::datasheet); }
  std::string_view SourcePartNumber() const { return Text(&DeviceFacts::sourcePartNumber); }
  // Empty where the shown name is the whole part number.
  std::string_view LongPartNumber() const { return Text(&DeviceFacts::partNumber); }
  int Amplifiers() const { return facts_ ? facts_->amplifiers : 0; }
  int8_t RailToRailInput() const { return facts_ ? facts_->railToRailInput : -1; }
  int8_t RailToRailOutput() const { return facts_ ? facts_->railToRailOutput : -1; }
  int8_t Compensated() const { return facts_ ? facts_->compensated : -1; }
  ValueNumber Noise1kHz() const { return facts_ ? facts_->noise1kHz : ValueNumber(); }

 private:
  std::string_view Text(TextSpan DeviceFacts::*text) const {
    return facts_ ? texts_->Text(facts_->*text) : std::string_view();
  }
  std::string_view Shared(uint16_t DeviceFacts::*text) const {
    return facts_ ? texts_->SharedText(facts_->*text) : std::string_view();
  }
  const DeviceFacts* facts_ = nullptr;
  const FactTexts* texts_ = nullptr;
};

}  // namespace tessavar::database
