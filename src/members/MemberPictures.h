#pragma once

#include "members/MemberImages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

namespace memberimages {

// Whether bytes hold a picture the identity views show within the pictures' limits (the windows
// pass PictureCheck's isShowable): what a desk's own pictures must be to go to the server.
using PictureTest = std::function<bool(const QByteArray& bytes)>;

// What an upload of a folder's pictures to a server library did. leftOut names each picture
// that did not go ("E&M-7.jpg: ..."); a picture the table already keeps for the member is left
// alone and counted as kept.
struct FolderUpload {
    int uploaded = 0;
    int kept = 0;
    QStringList leftOut;
};

// Uploads the pictures of a memid folder that the server library's table lacks (the server's
// citext decides whether it has the member's picture of the kind), each in its own transaction,
// under the ID its file is named after. A picture the views would not show is left out.
// Raises AppError when the table cannot be reached.
FolderUpload uploadFolder(db::Connection& connection, const QString& memidFolder,
                          const PictureTest& showable);

// The member photographs and signatures of the library the connection reaches. On a library file
// they are the files of memid/ in the application folder (MemberImages.h); with a server data
// source they are kept in the library database, so every desk shows the same. Where a desk
// still holds memid/ pictures of members the server's table lacks, they are uploaded at the
// first picture this desk stores or shows on the server in a run (once per connection), before
// it; a failed upload is logged and tried again at the next one.
class MemberPictures {
public:
    MemberPictures(db::Connection& connection, QString applicationFolder, PictureTest showable);

    bool inDatabase() const; // a server library

    enum class Found {
        Picture,
        NoFolder, // on the file: no memid folder at all
        None      // no picture of the kind for the member
    };
    struct Lookup {
        Found found = Found::None;
        QByteArray bytes; // the picture; empty when its file is no regular file within MaxBytes
        QString source;   // the file, or "member_pictures" on the server
    };
    // The member's picture of the kind. On the file: find() in memid/, by the ID rule. On the
    // server: the table's row, by its citext key. Raises AppError on the server.
    Lookup find(const QString& memberId, Kind kind);

    // Stores the chosen file (a picture the window has checked) as the member's picture of the
    // kind. On the file: store() into memid/. On the server: the file's bytes (at most MaxBytes,
    // beginning as the kind's pictures do) replace the member's picture in one transaction
    // (Stored), or NotAnImage; mayOverwrite is not asked. Raises AppError when the server
    // refuses (nothing is stored then).
    StoreOutcome store(const QString& memberId, Kind kind, const QString& chosenFile,
                       const OverwriteCheck& mayOverwrite = fileIsWritable);

private:
    void uploadDeskPicturesOnce();

    db::Connection& m_connection;
    QString m_applicationFolder;
    PictureTest m_showable;
};

} // namespace memberimages
