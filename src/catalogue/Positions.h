#pragma once

#include <QString>
#include <QtGlobal>

// Browsing positions are typed numbers: their value as text and as a whole row count.
namespace catalogue {

// A number as a message shows it: whole numbers in plain digits, others in up to 15
// significant digits ("2.5", "1E+20").
QString numberText(double value);

// Rounded half to even as whole row counts are, clamped to the 32-bit range.
qint32 toWhole(double value);

} // namespace catalogue
