#pragma once

#include <QString>

namespace db {

class Connection;

// When two member or document IDs are one. The library's ID columns decide: NOCASE on the file
// (letters A to Z fold, every other character stands as it is), citext on the server (the
// server's own lower()). The program asks this wherever it compares IDs itself (the check before
// an issue against the IDs at OK, the picture files in memid/), and never changes the letter
// case of an ID before a lookup, so that it never takes as one what the database keeps apart,
// nor the other way round.
namespace idrule {

// The file's rule, without a statement: A-Z fold to a-z, nothing else changes.
bool sameOnFile(const QString& a, const QString& b);

// The rule of the connection's engine. On the server the server is asked; raises the mapped
// AppError when it cannot answer.
bool same(Connection& connection, const QString& a, const QString& b);

// Whether an ID holds a C0 or C1 control character or DEL (NUL included): the database keeps
// such an ID whole, but the drivers and tools cut it at the first NUL, so it is refused.
bool hasControlCharacter(const QString& id);

// The one message for an ID so refused (at registration, append and edit).
QString controlCharacterMessage();

} // namespace idrule
} // namespace db
