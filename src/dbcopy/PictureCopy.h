#pragma once

#include "members/MemberPictures.h"

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace dbcopy {

// Carries a library's member pictures along with its rows: a server library keeps them in its
// table member_pictures, a library file in the folder memid beside it. Every picture goes across
// byte for byte under its member ID, folder to table, table to folder, or alike; one that the
// views would not show (showable: the pictures' limits) is left out and named. Into a table
// they go in one transaction (a server library made before the table gets it first); into a
// folder each file is written whole or not at all. Failures raise AppError.
class PictureCopy {
public:
    struct Outcome {
        int source = 0;  // pictures found at the source
        int carried = 0; // pictures the target holds of them afterwards
        QStringList leftOut;
    };

    PictureCopy(memberimages::PictureTest showable, QString schemaScript);

    // source/targetFolder: the memid folder of a library file ("" where the side is a server).
    Outcome carry(db::Connection& source, const QString& sourceFolder, db::Connection& target,
                  const QString& targetFolder);

    // Uploads a folder's pictures to a server library: those its table lacks (uploadFolder).
    memberimages::FolderUpload upload(const QString& folder, db::Connection& target);

    // Makes the table on a server library that lacks it, from the schema script's statements
    // that name it.
    void ensureTable(db::Connection& server);

private:
    memberimages::PictureTest m_showable;
    QString m_schemaScript;
};

} // namespace dbcopy
