#pragma once

#include <QString>

// The access password is kept as a salted, iterated hash (PBKDF2-SHA256), never in the clear.
// The stored form is "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>".
namespace password {

QString hash(const QString& plain);
// Exact, case-sensitive comparison of a typed text with a stored hash. An empty stored value
// (no key) is the empty password: only an empty text matches it.
bool matches(const QString& typed, const QString& stored);
// Whether a stored value has the hash's form (an administrator may have typed a password into
// the settings by hand).
bool isHash(const QString& stored);

} // namespace password
