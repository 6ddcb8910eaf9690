#pragma once

#include <QString>

class AppContext;
class QWidget;

// Start-up on a library server that is up but refused this desk: the password or the user (then
// the server log-on window follows, and the program closes once it is done), or the encrypted
// connection.
namespace serverlogonrefusal {

// Says which refusal the connection's failure was, and ends the program; false (nothing said)
// when the failure was no refusal. main: the main window, whose server log-on entry is used.
bool tell(AppContext& app, QWidget& main, const QString& failure);

} // namespace serverlogonrefusal
