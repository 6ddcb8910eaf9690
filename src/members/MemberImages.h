#pragma once

#include <QString>
#include <functional>

// The member photographs and specimen signatures: files named after the member ID in the folder
// memid of the application folder, found whatever the letter case of the ID. Used by the member
// window (storing) and the issue desk (the identity views).
namespace memberimages {

enum class Kind { Photograph, Signature };

QString extension(Kind kind);                     // ".jpg", ".gif"
QString folder(const QString& applicationFolder); // applicationFolder/memid

// Whether an ID may name a file of the folder: no "/", "\" or NUL, and not "." or "..". An
// empty ID names the file ".jpg" or ".gif" itself and is safe to look up (storing refuses it
// on its own).
bool isSafeId(const QString& memberId);

// The existing image file of the member in the folder, whose name equals ID + extension without
// regard to letter case (the one spelt exactly as the ID first); "" when there is none or the
// ID is not safe.
QString find(const QString& applicationFolder, const QString& memberId, Kind kind);

// Whether an image may be stored under the ID: a safe ID that is not empty.
bool mayStoreFor(const QString& memberId);

// Whether the file can be read and begins as an image of the kind does: JPEG (FF D8 FF) for a
// photograph, "GIF87a" or "GIF89a" for a signature.
bool isImageFile(const QString& path, Kind kind);

// Whether an existing image file may be overwritten. The copy replaces the file by a rename,
// which a read-only file in a writable folder would not stop, so this is asked first.
using OverwriteCheck = std::function<bool(const QString& path)>;
bool fileIsWritable(const QString& path); // the file's own write permission

enum class StoreResult {
    Stored,
    UnsafeId,   // the ID cannot name a file of the folder (mayStoreFor)
    NotAnImage, // the chosen file cannot be read or is no image of the kind
    Protected,  // the existing image may not be overwritten; it stays as it was
    Failed      // the folder or the copy could not be written; an existing image stays
};
struct StoreOutcome {
    StoreResult result;
    QString path;   // the image file written (or that would have been)
    QString reason; // for Failed and NotAnImage: what went wrong
};

// Copies the chosen file byte for byte to the member's image of the kind: the existing one
// found whatever its letter case, else memid/ID + extension; memid is created when missing.
// The copy goes to a temporary file in memid that is renamed over the old image only once it
// is complete, so a failure never leaves half a file.
StoreOutcome store(const QString& applicationFolder, const QString& memberId, Kind kind,
                   const QString& chosenFile, const OverwriteCheck& mayOverwrite = fileIsWritable);

} // namespace memberimages
