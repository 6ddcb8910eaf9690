#pragma once

#include <QString>

// The path of a special folder by its shell number, without a trailing separator. Only 5, the
// user's documents folder, is known; it is created when missing. Raises AppError(513,
// "The folder path could not be detected", "SpecialFolder") when there is no usable path.
QString SpecialFolderPath(int folder);
