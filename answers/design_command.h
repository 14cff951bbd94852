#pragma once
// tessavar design: the bounds an application derives, and the devices that
// meet them ranked by their worst margin.
#include <ostream>

#include "answers/answer_options.h"
#include "database/database.h"
#include "finder/find_command.h"

namespace tessavar::answers {

// Success when some device meets every bound (with --explain: when that
// device does); Failure when none does or the application cannot be met;
// Usage on wrong usage.
finder::Outcome RunDesign(const AnswerOptions& options, database::Database& db,
                          finder::Format format, std::ostream& out, std::ostream& err);

}  // namespace tessavar::answers
