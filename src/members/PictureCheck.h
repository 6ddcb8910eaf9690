#pragma once

#include "members/MemberImages.h"

#include <QImage>
#include <QString>

// Whether a chosen file may be taken as a member's picture, decided before it is previewed or
// copied: a regular file of at most memberimages::MaxBytes that QImageReader decodes completely,
// as JPEG for a photograph and as GIF for a signature, of at most MaxSide pixels across and down.
namespace memberimages {

enum class PictureVerdict {
    Accepted,
    Unreadable,   // no file, or no complete picture of the kind
    TooManyBytes, // larger than MaxBytes
    TooManyPixels // wider or taller than MaxSide
};

struct CheckedPicture {
    PictureVerdict verdict;
    QImage image; // the decoded picture when accepted
};

CheckedPicture checkPicture(const QString& path, Kind kind);

} // namespace memberimages
