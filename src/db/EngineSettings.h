#pragma once

namespace db {

// Settles how this process's SQLite engine runs; call it first thing in main, before anything
// opens a database (afterwards the engine keeps its settings and this only says so in the log).
//
// Every connection is used by one thread at a time (the program runs on its main thread), so
// the engine need not lock the connection around each call, and it keeps no running count of
// the memory it holds. The driver reads every value of every row through such calls, and those
// locks and counts were a third of the time of a long listing.
void settleEngine();

} // namespace db
