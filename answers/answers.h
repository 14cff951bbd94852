#pragma once
// The questions an engineer asks on the command line, answered from the
// database with the finder's criteria and listings: tessavar design (the
// criteria an application needs, and the devices that meet them) and
// tessavar alternatives (the devices at least as good as one device).
#include <span>
#include <string>
#include <string_view>

#include "finder/finder.h"
#include "platform/pc/exit_status.h"

namespace tessavar::answers {

bool IsAnswerCommand(std::string_view word);

// args: the command word and what follows it; as the finder's commands.
platform::ExitStatus RunAnswer(std::span<const std::string> args,
                               const finder::FinderStreams& streams);

// The same on the standard streams.
int RunAnswer(std::span<const std::string> args);

}  // namespace tessavar::answers
