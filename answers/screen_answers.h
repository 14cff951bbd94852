#pragma once
// The answers as the full screen asks them: the application form's
// derivation and a data sheet's alternatives, by the same code as tessavar
// design and tessavar alternatives. The program's entry hands them in
// through selection::Additions.
#include <span>
#include <vector>

#include "database/database.h"
#include "selection/additions.h"

namespace tessavar::answers {

// The inputs read and derived as tessavar design reads and derives its
// options (an empty input is not given).
selection::ApplicationDerivation DeriveForScreens(std::span<const selection::ApplicationInput> in);

// The alternatives tessavar alternatives NAME lists, closest first.
std::vector<int> AlternativesForScreens(const database::Database& db, int device);

}  // namespace tessavar::answers
