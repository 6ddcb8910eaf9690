#pragma once

#include <QString>

namespace paths {

// Joins path pieces with "/" (the one place that builds paths).
QString join(const QString& a, const QString& b);
QString join(const QString& a, const QString& b, const QString& c);

// The folder both programs keep their data files in: the executable's folder when it can be
// written, else ~/.local/share/Quirelle, created and seeded with the empty database file from
// the install's data folder on first use.
QString applicationFolder();

// A name that can stand as one file name: "/", "\", control characters and : * ? " < > |
// become "_" ("." and ".." become "_" and "__").
QString safeFileName(const QString& name);

} // namespace paths
