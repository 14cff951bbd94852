#pragma once
// tessavar alternatives NAME: the alternatives to one device as a listing.
#include <ostream>

#include "answers/answer_options.h"
#include "database/database.h"
#include "finder/find_command.h"

namespace tessavar::answers {

// Success when some device is at least as good; Failure when none is (the
// near ones still listed) or the name finds no device; Usage on wrong usage.
finder::Outcome RunAlternatives(const AnswerOptions& options, database::Database& db,
                                finder::Format format, std::ostream& out, std::ostream& err);

}  // namespace tessavar::answers
