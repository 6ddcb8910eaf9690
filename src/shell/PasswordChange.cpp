#include "shell/PasswordChange.h"

#include "common/AccessPassword.h"
#include "common/AppContext.h"
#include "shell/StoredPassword.h"

PasswordChange::Outcome PasswordChange::press(AppContext& app, const QString& typed) {
    // A store that cannot be used raises here, naming its file, and nothing matches meanwhile.
    storedpassword::refresh(app);
    if (!NewPasswordPending) {
        if (!password::matches(typed, app.CurrentPassword)) return Outcome::Mismatch;
        NewPasswordPending = true;
        return Outcome::AskNewPassword;
    }
    // The second press is not compared with anything: its text becomes the password.
    app.CurrentPassword = storedpassword::write(app, typed);
    NewPasswordPending = false;
    return Outcome::Changed;
}
