/*
 * Puts the devices once into an in-memory SQLite table and answers one fixed selection from it.
 * The constructor does the costly part: it makes the table, inserts what FiguresOf gives for each
 * device, and prepares the query with the selection's bounds bound to it. Run then steps that
 * query, fills the match list and resets it, so it can be repeated without converting a value
 * again.
 */
#include "bench/sqlite_search.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/search_baselines.h"

namespace tessavar::bench {
namespace {

using criteria::kCriterionCount;

// SQLITE_DONE passes too, since that is how sqlite3_step reports a finished insert.
void Check(int status, sqlite3* connection, const char* what) {
  if (status != SQLITE_OK && status != SQLITE_DONE)
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(connection));
}

}  // namespace

SqliteSearch::SqliteSearch(const database::Database& db,
                           const criteria::CriteriaSelection& selection) {
  Check(sqlite3_open(":memory:", &connection_), connection_, "sqlite3_open");
  std::string create = "CREATE TABLE device (id INTEGER PRIMARY KEY, kind TEXT";
  std::string insert = "INSERT INTO device VALUES (?, ?";
  for (int c = 1; c < kCriterionCount; ++c) {
    create += ", c" + std::to_string(c) + " REAL";
    insert += ", ?";
  }
  Check(sqlite3_exec(connection_, (create + ")").c_str(), nullptr, nullptr, nullptr), connection_,
        "create");
  sqlite3_stmt* row = nullptr;
  Check(sqlite3_prepare_v2(connection_, (insert + ")").c_str(), -1, &row, nullptr), connection_,
        "prepare insert");
  sqlite3_exec(connection_, "BEGIN", nullptr, nullptr, nullptr);
  std::string_view supplyType =
      selection[criteria::CritSupply] ? criteria::ChosenText(selection, criteria::CritSupply) : "";
  for (int d = 1; d <= db.DeviceCount(); ++d) {
    Figures f = FiguresOf(db, d, supplyType);
    sqlite3_bind_int(row, 1, d);
    if (f.kind.empty()) {
      sqlite3_bind_null(row, 2);
    } else {
      sqlite3_bind_text(row, 2, f.kind.data(), static_cast<int>(f.kind.size()), SQLITE_TRANSIENT);
    }
    for (int c = 1; c < kCriterionCount; ++c) {
      // Parameter 1 is the id and 2 the kind, so criterion c binds at c + 2. A missing figure is
      // bound as NULL explicitly, since resetting the statement keeps the previous device's
      // bindings.
      if (f.value[c]) {
        sqlite3_bind_double(row, c + 2, *f.value[c]);
      } else {
        sqlite3_bind_null(row, c + 2);
      }
    }
    Check(sqlite3_step(row), connection_, "insert");
    sqlite3_reset(row);
  }
  sqlite3_finalize(row);
  sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr);

  std::string query = "SELECT id FROM device WHERE 1";
  std::vector<double> bounds;
  for (int c = 0; c < kCriterionCount; ++c) {
    if (selection[c] == 0) continue;
    const auto& choice = criteria::Choice(static_cast<criteria::CriterionId>(c), selection[c]);
    if (c == criteria::CritSupply) {
      query += " AND kind = '" + std::string(choice.text) + "'";
    } else {
      // A NULL figure makes the comparison NULL, which drops the row. The sign is ignored: -12
      // passes bounds of 10 and 15.
      query += " AND abs(c" + std::to_string(c) + ") BETWEEN ? AND ?";
      bounds.push_back(choice.low);
      bounds.push_back(choice.high);
    }
  }
  query += " ORDER BY id";
  Check(sqlite3_prepare_v2(connection_, query.c_str(), -1, &query_, nullptr), connection_,
        "prepare query");
  for (size_t i = 0; i < bounds.size(); ++i)
    sqlite3_bind_double(query_, static_cast<int>(i + 1), bounds[i]);
}

SqliteSearch::~SqliteSearch() {
  sqlite3_finalize(query_);
  sqlite3_close(connection_);
}

void SqliteSearch::Run(database::Database& db) {
  // Matches go in from element 1, so count is also the place of the last one.
  int32_t count = 0;
  while (sqlite3_step(query_) == SQLITE_ROW) db.matchList[++count] = sqlite3_column_int(query_, 0);
  sqlite3_reset(query_);
  db.matchCount = count;
}

}  // namespace tessavar::bench
