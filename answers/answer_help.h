#pragma once
// The --help texts of tessavar design and tessavar alternatives.
#include <string>

#include "answers/answer_options.h"

namespace tessavar::answers {

std::string AnswerHelpText(Question question);

}  // namespace tessavar::answers
