#pragma once

class AppError;
class MessageService;
namespace db {
class Connection;
}

// Says db::lostConnectionText() in a box when the connection to the server is lost, once for
// what the librarian just did however many of its steps meet the loss; the next action that
// cannot connect again says it once more. The windows' own failure paths add nothing for a lost
// connection (db::isLostConnection), so it is said once, in the same words, in every window.
void sayLostConnectionOnce(db::Connection& connection, MessageService& messages);

// For a window's failure path, before its own box: true when nothing more is to be said, the
// error being a lost connection (said by the program) or a change whose outcome the server could
// not be asked about (said here, in its own words, with how to find out).
bool saidAsConnectionFailure(const AppError& error, MessageService& messages);
