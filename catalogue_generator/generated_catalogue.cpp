/*
 * Invented op-amp records are built from seeded pseudo-random draws, and a finished catalogue is
 * written out as a file. GeneratedCatalogue splits each device's index into a family and a
 * version, builds the Family afresh and asks it for one record. The Family constructor draws what
 * its versions share, and Device replays the rest from a copy of that generator, so versions
 * differ by their index alone. Every draw moves the sequence on, so adding, removing or reordering
 * one changes the figures drawn after it.
 */
#include "catalogue_generator/generated_catalogue.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "catalogue_file/catalogue_schema.h"
#include "catalogue_file/catalogue_sqlite.h"

namespace tessavar::catalogue_generator {
namespace {

using catalogue_file::CatalogueRecord;
using catalogue_file::CatalogueValue;

// Versions of one family: 3 channel counts x 2 packages x 2 grades x 2
// packing options, each with its own part number.
constexpr size_t kVariants = 24;

// The reel text ends the part numbers of reel versions, and the slug is the maker's folder in the
// datasheet address. The views point at string literals, so copies of them stay valid.
struct Maker {
  std::string_view name, prefix, reel, slug;
};
constexpr std::array<Maker, 9> kMakers = {{
    {"Arvenna Devices", "AVD", "-R7", "arvenna"},
    {"Brightline Semiconductor", "BLS", "/2K5", "brightline"},
    {"Corvex", "CX", "-TR", "corvex"},
    {"Dunmore Analog", "DMA", "T", "dunmore"},
    {"Elstree Micro", "EM", "-REEL7", "elstree"},
    {"Fenwick Instruments", "FWI", "/TR", "fenwick"},
    {"Galloway Semi", "GS", "-13", "galloway"},
    {"Harrow Linear", "HL", "#TRPBF", "harrow"},
    {"Istvan Electronics", "IE", "-T1", "istvan"},
}};

// A package and its code in the part number, by channels (1, 2, 4) and
// option.
struct Package {
  std::string_view name, code;
};
// The outer index runs parallel to kChannels (single, dual, quad), so both tables must change
// together.
constexpr std::array<std::array<Package, 2>, 3> kPackages = {{
    {{{"SOT-23-5", "KJ"}, {"SOIC-8", "R"}}},
    {{{"MSOP-8", "RM"}, {"SOIC-8", "R"}}},
    {{{"TSSOP-14", "RU"}, {"SOIC-14", "R"}}},
}};
constexpr std::array<int, 3> kChannels = {1, 2, 4};

// Some literals are split after an escape because \x takes in every hex digit that follows:
// unsplit, the 15 after \xB1 or the C after \xB0 would be read as part of the escape.
constexpr std::array<std::string_view, 6> kConditions = {
    "VS = \xC2\xB1"
    "15 V\nRL = 2 k\xCE\xA9",
    "VS = 5 V\nRL = 10 k\xCE\xA9",
    "VS = 5 V",
    "VS = 3.3 V\nVCM = VS/2",
    "TA = 25 \xC2\xB0"
    "C",
    "VS = \xC2\xB1"
    "2.5 V\nG = +1",
};

// A small, fast generator of its own, so that every platform makes the same
// catalogue.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  uint64_t Next() {
    // Unsigned arithmetic wraps by definition, so the sequence depends on the seed alone.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // The top 53 bits fill a double's mantissa exactly, so the result lies in [0, 1) and never
  // reaches 1.
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  bool Chance(double p) { return Unit() < p; }
  // n must not be 0, as it is the divisor.
  size_t Below(size_t n) { return static_cast<size_t>(Next() % n); }
  // Spread evenly over the decades between low and high.
  double LogUniform(double low, double high) { return low * std::pow(high / low, Unit()); }

 private:
  uint64_t state_;
};

// x to the given significant digits, as a data sheet prints it.
double Rounded(double x, int digits) {
  // Zero and non-finite values have no digits to round and pass through as they are.
  if (x == 0 || !std::isfinite(x)) return x;
  char text[32];
  // Going through text gives the very double that reading the printed figure would give: 0.012345
  // to 2 digits prints as 1.2e-02 and comes back as 0.012.
  std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
  return std::strtod(text, nullptr);
}

enum class Technology { Bipolar, Cmos, Jfet };

// The figures a family's versions share, and which of them its listing
// gives.
class Family {
 public:
  // Makers take turns by family number. The two draws here come before any of Device's, and
  // random_ is left where each version's copy starts.
  explicit Family(size_t number) : random_(number), number_(number) {
    maker_ = &kMakers[number % kMakers.size()];
    digits_ = random_.Chance(0.6) ? 2 : 3;
    const double t = random_.Unit();
    // One draw splits the families into about 40% bipolar, 45% CMOS and 15% JFET.
    technology_ = t < 0.4 ? Technology::Bipolar : t < 0.85 ? Technology::Cmos : Technology::Jfet;
    // Families 7, 18, 29 and so on are sold under another maker's name, while their part numbers
    // keep the prefix of maker_.
    clone_ = number % 11 == 7;
  }

  // The variant must be below kVariants. The row is the device's place in the catalogue counted
  // from 0, and it goes only into SourceRow, where 2 is added so that the first device stands in
  // row 2, below a header.
  CatalogueRecord Device(size_t variant, size_t row) {
    Random r(number_ * kVariants + variant + 0x5EED);
    CatalogueRecord record(catalogue_file::CatalogueColumns().size());
    auto set = [&](std::string_view column, CatalogueValue v) {
      record[static_cast<size_t>(catalogue_file::ColumnIndex(column))] = std::move(v);
    };
    // Each figure of the family is drawn from the family's own sequence in
    // the same order for every version; the version's own choices come
    // after, from r.
    Random f = random_;
    // The arguments are worked out before the call, so a figure's draws are used up even when the
    // figure is then left out. The versions stay in step because presence too is drawn from f.
    auto figure = [&](std::string_view column, double x, double present) {
      const bool given = f.Chance(present);
      if (given) set(column, Rounded(x, digits_));
    };
    // The variant is read as mixed digits: 17 gives 17 % 3 = 2 (quad), 5 % 2 = 1 (the second
    // package), 2 % 2 = 0 (grade A) and 1 % 2 = 1 (reel). In family 0 that makes AVD1000-4ARZ-R7.
    const size_t channelsIndex = variant % 3, option = (variant / 3) % 2;
    const bool gradeA = (variant / 6) % 2 == 0, reel = (variant / 12) % 2 == 1;
    const int channels = kChannels[channelsIndex];
    const Package& package = kPackages[channelsIndex][option];

    std::string part = std::string(maker_->prefix) + std::to_string(1000 + number_) + "-" +
                       std::to_string(channels) + (gradeA ? "A" : "B") + std::string(package.code) +
                       "Z" + (reel ? std::string(maker_->reel) : "");
    if (clone_) part += "(KRT)";
    set("PartNumber", part);
    set("Maker", std::string(clone_ ? "Korta Trading" : maker_->name));
    set("Package", std::string(package.name));
    set("AmplifiersPerPackage", int64_t{channels});
    const bool cmos = technology_ == Technology::Cmos;
    if (f.Chance(0.9))
      set("Technology", std::string(cmos                                 ? "CMOS"
                                    : technology_ == Technology::Bipolar ? "BIPOLAR"
                                                                         : "JFET"));
    set("Compensation", int64_t{1});
    // When the draw fails the flag stays unset, which means unknown; a 0 would claim there is no
    // protection.
    if (f.Chance(0.5)) set("ShortCircuitProtection", int64_t{1});
    // Both sides are given or neither. A CMOS output is always rail-to-rail. Each technology skips
    // one of the two inner draws, and since the technology belongs to the family, its versions
    // still draw alike.
    if (f.Chance(0.65)) {
      set("RailToRailInput", int64_t{cmos && f.Chance(0.7) ? 1 : 0});
      set("RailToRailOutput", int64_t{cmos || f.Chance(0.3) ? 1 : 0});
    }

    constexpr std::array<std::array<int, 2>, 4> kTemperatures = {
        {{-40, 85}, {-40, 125}, {0, 70}, {-55, 125}}};
    // Grade B takes the range after grade A's: a draw of 2 gives A 0 to 70 and B -55 to 125. The
    // sum is at most 3, so it stays inside the table.
    const auto& temperature = kTemperatures[(f.Below(3) + (gradeA ? 0 : 1)) % 4];
    if (f.Chance(0.95)) {
      set("TemperatureMin", static_cast<double>(temperature[0]));
      set("TemperatureMax", static_cast<double>(temperature[1]));
    }
    // Supplies: a single range, a dual one, both or none.
    const double singleMin = Rounded(f.LogUniform(1.6, 5), 2);
    // The lowest maximum, 5.5, is above the highest minimum, 5, so no range comes out reversed.
    const double singleMax = Rounded(cmos ? f.LogUniform(5.5, 16) : f.LogUniform(12, 44), 2);
    const double kind = f.Unit();
    // Below 0.55 only the single range is given, up to 0.8 both, up to 0.95 only the dual one, and
    // above that none.
    const bool single = kind<0.8, dual = kind> 0.55 && kind < 0.95;
    if (single) {
      set("VccSingleMin", singleMin);
      set("VccSingleMax", singleMax);
    }
    // A dual supply is half the single one on each side: 36 V single becomes 18 V dual.
    if (dual) {
      set("VccDualMin", Rounded(singleMin / 2, 2));
      set("VccDualMax", Rounded(singleMax / 2, 2));
    }
    if (single || dual) set("MeasuredSupply", std::string(single ? "SINGLE" : "DUAL"));

    // The grade is a plain factor and takes no draw, so both grades keep the same underlying
    // offset: 100 for A is 200 for B, and 150 and 300 over temperature.
    const double grade = gradeA ? 1.0 : 2.0;  // the B grade's offset, twice the A's
    const double vio = technology_ == Technology::Jfet ? f.LogUniform(100, 10000)
                       : cmos                          ? f.LogUniform(2, 5000)
                                                       : f.LogUniform(20, 5000);
    figure("VioMax25", vio * grade, 0.95);
    figure("VioMaxTemp", vio * grade * 1.5, 0.3);
    figure("AlphaVio", f.LogUniform(0.02, 20), 0.55);
    const double iib = technology_ == Technology::Bipolar ? f.LogUniform(0.5, 800)
                       : cmos                             ? f.LogUniform(1e-6, 0.05)
                                                          : f.LogUniform(1e-4, 0.2);
    figure("IibTyp25", iib, 0.9);
    figure("IibMaxTemp", iib * 20, 0.25);
    figure("IioTyp25", iib * f.LogUniform(0.05, 0.5), 0.6);
    // The common-mode range is centred on half the largest single supply, whether or not that
    // supply was listed. CMOS reaches 0.1 V past each end and the others stop 1.5 V short: 36 V
    // bipolar gives -16.5 to 16.5.
    const double supply = singleMax;
    if (f.Chance(0.3)) {
      set("VicrNeg25", Rounded(-supply / 2 + (cmos ? -0.1 : 1.5), 2));
      set("VicrPos25", Rounded(supply / 2 - (cmos ? -0.1 : 1.5), 2));
    }
    figure("AvdMin25", f.LogUniform(10, 10000), 0.6);
    figure("InputResistance", f.LogUniform(0.1, 1e7), 0.2);
    figure("OutputResistance", f.LogUniform(1, 500), 0.15);
    figure("CmrrMin25", 60 + 80 * f.Unit(), 0.8);
    figure("Ios25", f.LogUniform(5, 150), 0.5);
    const double icc = f.LogUniform(0.0003, 12);
    figure("IccMax25", icc, 0.95);
    figure("IccMaxTemp", icc * 1.3, 0.25);
    // Bandwidth grows with supply current and slew rate with bandwidth, so the figures hang
    // together as in real parts: a current of 2 and a factor of 5 give 10.
    const double bandwidth = std::min(1500.0, icc * f.LogUniform(0.2, 40));
    figure("Bandwidth25", bandwidth, 0.97);
    const double slew = bandwidth * f.LogUniform(0.2, 2);
    figure("SlewRatePos25", slew, 0.95);
    figure("SlewRateNeg25", slew * 0.9, 0.3);
    const double noise = f.LogUniform(2, 300);
    figure("Noise10Hz", noise * f.LogUniform(1.2, 8), 0.15);
    figure("Noise1kHz", noise, 0.7);
    figure("Noise10kHz", noise * 0.9, 0.25);
    // Conditions are drawn apart from their figures, so a column may have conditions while its
    // figure is unknown.
    for (std::string_view column : {"VioConditions", "IibConditions", "IccConditions",
                                    "BandwidthConditions", "NoiseConditions"})
      if (f.Chance(0.4)) set(column, std::string(kConditions[f.Below(kConditions.size())]));

    set("DatasheetUrl", "https://datasheets.example/" + std::string(maker_->slug) + "/" +
                            std::string(maker_->prefix) + std::to_string(1000 + number_) + ".pdf");
    set("SourcePartNumber", std::to_string(500 + r.Below(400)) + "-" + part);
    set("SourceFile", std::string("generated.csv"));
    set("SourceRow", static_cast<int64_t>(row + 2));
    return record;
  }

 private:
  // Device copies this and never advances it, so versions can be asked for in any order.
  Random random_;
  size_t number_;
  const Maker* maker_;
  // Used for the figures alone; supplies and common-mode limits are always rounded to 2 digits.
  int digits_;
  Technology technology_;
  bool clone_;
};

}  // namespace

catalogue_file::Catalogue GeneratedCatalogue(size_t devices) {
  catalogue_file::Catalogue catalogue;
  catalogue.devices.reserve(devices);
  for (size_t n = 0; n < devices; ++n) {
    // Rebuilding the family for each device gives the same result as keeping it, since its number
    // fixes everything. The last family is cut short when the count is no multiple of 24.
    Family family(n / kVariants);
    catalogue.devices.push_back(family.Device(n % kVariants, n));
  }
  return catalogue;
}

bool WriteCatalogueFile(const catalogue_file::Catalogue& catalogue,
                        const std::filesystem::path& path, std::string& error,
                        catalogue_file::ImageKept image) {
  // The bytes are made before the file is opened, so a failure here leaves an existing file
  // untouched, with the reason already in error.
  auto bytes = catalogue_file::CatalogueFileBytes(catalogue, error, image);
  if (!bytes) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes->data()),
            static_cast<std::streamsize>(bytes->size()));
  // Closing flushes what is still buffered, so the check must come after it to catch a late write
  // error. A failed open or write shows in the same state. A failed write may leave a partial file
  // behind.
  out.close();
  if (!out) error = "cannot write " + path.string();
  return static_cast<bool>(out);
}

}  // namespace tessavar::catalogue_generator
