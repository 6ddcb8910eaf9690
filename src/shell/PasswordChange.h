#pragma once

#include <QString>

class AppContext;

// The two-press change dialogue of the main window's password panel: the first press must
// carry the current password, the second one carries the new password.
class PasswordChange {
public:
    enum class Outcome {
        AskNewPassword, // the current password matched: now waiting for the new one
        Mismatch,       // the typed text is not the current password
        Changed,        // the new password is stored and in force
    };

    // One press of OK (or Enter) with the typed text. Reads the store first and refreshes
    // CurrentPassword. A failure of the store raises AppError and leaves the state as it was.
    Outcome press(AppContext& app, const QString& typed);

    bool NewPasswordPending = false;
};
