#pragma once

#include <QString>

// The member photographs and specimen signatures: files named after the member ID in the folder
// memid of the application folder, found whatever the letter case of the ID. Used by the member
// window (storing) and the issue desk (the identity views).
namespace memberimages {

enum class Kind { Photograph, Signature };

QString extension(Kind kind); // ".jpg", ".gif"
QString folder(const QString& applicationFolder); // applicationFolder/memid

// Whether an ID may name a file of the folder: no "/", "\" or NUL, and not "." or "..". An
// empty ID names the file ".jpg" or ".gif" itself and is safe to look up (storing refuses it
// on its own).
bool isSafeId(const QString& memberId);

// The existing image file of the member in the folder, whose name equals ID + extension without
// regard to letter case (the one spelt exactly as the ID first); "" when there is none or the
// ID is not safe.
QString find(const QString& applicationFolder, const QString& memberId, Kind kind);

} // namespace memberimages
