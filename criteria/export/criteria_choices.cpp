// Writes the criteria's choices as a tab-separated table (UTF-8) into the
// file named on the command line: the demo catalogue's generator
// (data/generate_catalogue.py) checks its devices against them, so that the
// criterion table is their one source.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

#include "criteria/criterion_table.h"
#include "platform/text/cp437.h"

namespace {

using tessavar::criteria::CriterionReads;

const char* ReadsName(CriterionReads reads) {
  switch (reads) {
    case CriterionReads::SupplyType:
      return "supply-type";
    case CriterionReads::SupplyMinimum:
      return "supply-minimum";
    case CriterionReads::SupplyMaximum:
      return "supply-maximum";
    case CriterionReads::Value:
      break;
  }
  return "value";
}

// The shortest text that reads back as the same double.
std::string Figure(double v) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return error == std::errc() ? std::string(buffer, end) : std::string("nan");
}

std::string Table() {
  namespace criteria = tessavar::criteria;
  std::string out = "name\treads\tparameter\tnot_available\tslot\ttext\tlow\thigh\n";
  for (const criteria::CriterionRow& row : criteria::Criteria()) {
    for (int slot = 1; slot < row.choices.offered; ++slot) {
      const criteria::CriterionChoice& choice = row.choices.slots[slot];
      out += std::string(row.finderName) + "\t" + ReadsName(row.reads) + "\t" +
             std::string(tessavar::database::Parameter(row.parameter).name) + "\t" +
             (row.notAvailable == criteria::NotAvailableRule::Fails ? "fails" : "is-number") +
             "\t" + std::to_string(slot) + "\t" + tessavar::platform::Cp437ToUtf8(choice.text) +
             "\t" + Figure(choice.low) + "\t" + Figure(choice.high) + "\n";
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: criteria-choices FILE\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << Table();
  out.close();
  if (!out) {
    std::fprintf(stderr, "criteria-choices: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
