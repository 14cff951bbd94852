/*
 * Runs one command from its arguments to its exit status. The steps go from cheap to costly:
 * command word, options, help, database, and then the answer itself, so that wrong options and
 * --help are dealt with without opening a database. Errors go to the err stream with the program's
 * name in front, and the answer goes to out.
 */
#include "answers/answers.h"

#include "answers/alternatives_command.h"
#include "answers/answer_help.h"
#include "answers/answer_options.h"
#include "answers/design_command.h"
#include "finder/database_folder.h"
#include "platform/text/shown_text.h"

namespace tessavar::answers {

using platform::ExitStatus;

bool IsAnswerCommand(std::string_view word) {
  return QuestionOf(word).has_value();
}

ExitStatus RunAnswer(std::span<const std::string> args, const finder::FinderStreams& streams) {
  // Empty arguments are tested first, because front() on an empty span is undefined.
  std::optional<Question> question = args.empty() ? std::nullopt : QuestionOf(args.front());
  if (!question) {
    streams.err << "tessavar: expected a command: design or alternatives\n";
    return ExitStatus::Usage;
  }
  AnswerOptionsReading r = ReadAnswerOptions(*question, args.subspan(1));
  if (!r.error.empty()) {
    streams.err << "tessavar: " << platform::ShownText(r.error) << '\n';
    return ExitStatus::Usage;
  }
  const AnswerOptions& options = r.options;
  if (options.help) {
    streams.out << AnswerHelpText(*question);
    return ExitStatus::Success;
  }
  finder::DatabaseReading read = finder::OpenCommandDatabase(options.db);
  if (!read.error.empty()) {
    streams.err << "tessavar: " << read.error << '\n';
    return ExitStatus::Usage;
  }
  database::Database& db = *read.database;
  // An explicit --format wins; otherwise a terminal gets a table and a pipe or file gets csv.
  finder::Format format =
      options.format.value_or(streams.outIsTerminal ? finder::Format::Table : finder::Format::Csv);
  finder::Outcome outcome = *question == Question::Alternatives
                                ? RunAlternatives(options, db, format, streams.out, streams.err)
                                : RunDesign(options, db, format, streams.out, streams.err);
  // Reported apart from the status, since an outcome can be a Failure with no error text, as when
  // no alternative is found.
  if (!outcome.error.empty())
    streams.err << "tessavar: " << platform::ShownText(outcome.error) << '\n';
  streams.out.flush();
  return outcome.status;
}

int RunAnswer(std::span<const std::string> args) {
  return finder::RunOnStandardStreams(args, RunAnswer);
}

}  // namespace tessavar::answers
