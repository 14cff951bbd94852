#pragma once
// A database read on a thread of its own while the program goes on (the
// title shows), into a Database of the reading's own that is handed over
// when the reading is joined.
#include <exception>
#include <functional>
#include <string>
#include <thread>

#include "database/database.h"

namespace tessavar::shell {

class BackgroundReading {
 public:
  // Fills the database given, false with the reason; it must touch nothing
  // that the program uses meanwhile.
  using Read = std::function<bool(database::Database&, std::string& error)>;

  // Starts read on a thread of its own; where none can be had (the page,
  // or the system has none to give), it is read at the join instead.
  explicit BackgroundReading(Read read);
  // A reading never joined (the run ended early) is waited for here, so
  // that the thread never outlives what it fills.
  ~BackgroundReading();
  BackgroundReading(const BackgroundReading&) = delete;
  BackgroundReading& operator=(const BackgroundReading&) = delete;

  // Waits for the reading to end: true with its database moved into db,
  // false with the reason (db as it was). What the reading threw is thrown
  // here. Only once.
  bool Join(database::Database& db, std::string& error);

 private:
  void Run(bool onItsOwnThread) noexcept;

  Read read_;
  // The thread's alone until it is joined.
  database::Database db_ = database::Database::Unfilled();
  std::string error_;
  bool loaded_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace tessavar::shell
