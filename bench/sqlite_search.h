#pragma once
// The search as a query in SQLite on the same devices, to set the search's
// figures beside.
#include "criteria/criteria.h"
#include "database/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tessavar::bench {

// The devices in an in-memory SQLite table, one row per device and one
// column per criterion, the numbers converted once when the table is made
// (NULL where the search would let the device fail). Run writes the match
// list from "SELECT id ... WHERE ... ORDER BY id" with the selection's bounds.
class SqliteSearch {
 public:
  SqliteSearch(const database::Database& db, const criteria::CriteriaSelection& selection);
  ~SqliteSearch();
  SqliteSearch(const SqliteSearch&) = delete;
  SqliteSearch& operator=(const SqliteSearch&) = delete;

  void Run(database::Database& db);

 private:
  sqlite3* connection_ = nullptr;
  sqlite3_stmt* query_ = nullptr;
};

}  // namespace tessavar::bench
