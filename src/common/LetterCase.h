#pragma once

#include <QString>

// Letter case for codes the library types by hand (Document IDs).
namespace lettercase {

// Each letter in its upper-case form, one character for one: "ß" stays "ß" (never "SS"), so a
// code keeps its length; letters of every alphabet are raised, not only a to z.
QString upperLetterByLetter(const QString& text);

} // namespace lettercase
