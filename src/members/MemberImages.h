#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

// The member photographs and specimen signatures: files named after the member ID in the folder
// memid of the application folder, found by the database's rule for two IDs being one. Used by
// the member window (storing) and the issue desk (the identity views).
namespace memberimages {

enum class Kind { Photograph, Signature };

QString extension(Kind kind);                     // ".jpg", ".gif"
QString folder(const QString& applicationFolder); // applicationFolder/memid

// The largest picture taken: in bytes, and in pixels across and down.
constexpr qint64 MaxBytes = 5 * 1024 * 1024;
constexpr int MaxSide = 4000;

// Whether an ID may name a file of the folder: no "/", "\" or NUL, and not "." or "..". An
// empty ID names the file ".jpg" or ".gif" itself and is safe to look up (storing refuses it
// on its own).
bool isSafeId(const QString& memberId);

// When two IDs are one member: db::idrule::sameOnFile, or the engine's rule of a connection.
using SameId = std::function<bool(const QString& a, const QString& b)>;
SameId sameIdOf(db::Connection& connection); // db::idrule::same on that connection

// The existing image file of the member in the folder: the one named ID + extension exactly,
// else one whose name (its extension in any letter case) holds an ID that same takes as this
// one; never a file of an ID the database keeps apart from it. "" when there is none or the ID
// is not safe. A rule that cannot answer (the server gone) finds the exact name only.
QString find(const QString& applicationFolder, const QString& memberId, Kind kind,
             const SameId& same);
QString find(db::Connection& connection, const QString& applicationFolder, const QString& memberId,
             Kind kind);

// The bytes of a stored picture file: only a regular file of at most MaxBytes (never a FIFO or a
// device left in memid/); nothing otherwise.
std::optional<QByteArray> readPictureFile(const QString& path);

// The pictures of a memid folder, in name order: regular files named ID + ".jpg" or ".gif" (the
// extension in any letter case) whose ID is safe and not empty.
struct FolderPicture {
    QString memberId;
    Kind kind;
    QString path;
};
QList<FolderPicture> folderPictures(const QString& memidFolder);

// Whether an image may be stored under the ID: a safe ID that is not empty.
bool mayStoreFor(const QString& memberId);

// Whether the file is a regular file of at most MaxBytes that begins as an image of the kind
// does: JPEG (FF D8 FF) for a photograph, "GIF87a" or "GIF89a" for a signature. The window
// decodes it in full before it is offered (PictureCheck).
bool isImageFile(const QString& path, Kind kind);

// Whether an existing image file may be overwritten. The copy replaces the file by a rename,
// which a read-only file in a writable folder would not stop, so this is asked first.
using OverwriteCheck = std::function<bool(const QString& path)>;
bool fileIsWritable(const QString& path); // the file's own write permission

enum class StoreResult {
    Stored,
    UnsafeId,   // the ID cannot name a file of the folder (mayStoreFor)
    NotAnImage, // the chosen file cannot be read, is too large or is no image of the kind
    Protected,  // the existing image may not be overwritten; it stays as it was
    Failed      // the folder or the copy could not be written; an existing image stays
};
struct StoreOutcome {
    StoreResult result;
    QString path;   // the image file written (or that would have been)
    QString reason; // for Failed and NotAnImage: what went wrong
};

// Copies the chosen file byte for byte to the member's image of the kind: the existing one
// found by same (find), else memid/ID + extension; memid is created when missing. The window
// passes the member's ID as stored, so a new image is named after it. The copy goes to a new
// temporary file in memid that is renamed over the old name only once it is complete, so a
// failure never leaves half a file, and a symbolic link of that name is replaced, never
// written through.
StoreOutcome store(const QString& applicationFolder, const QString& memberId, Kind kind,
                   const QString& chosenFile, const SameId& same,
                   const OverwriteCheck& mayOverwrite = fileIsWritable);

// The same for a picture already read (a library's pictures copied out of a server database):
// bytes must begin as an image of the kind and hold at most MaxBytes.
StoreOutcome storeBytes(const QString& applicationFolder, const QString& memberId, Kind kind,
                        const QByteArray& bytes, const SameId& same,
                        const OverwriteCheck& mayOverwrite = fileIsWritable);

} // namespace memberimages
