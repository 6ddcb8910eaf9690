#include "members/MemberPictures.h"

#include "common/AppError.h"
#include "common/LogCategories.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "members/PictureTable.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace memberimages {

namespace {

const QString TableName = QStringLiteral("member_pictures");

// The desks (connection and application folder) whose memid/ pictures went up in this run. A
// connection that is gone drops out, so a new one (a test's next desk) uploads again.
struct Uploaded {
    std::weak_ptr<const int> connection;
    QString applicationFolder;
};
std::vector<Uploaded>& uploadedDesks() {
    static std::vector<Uploaded> desks;
    return desks;
}

bool uploadedFor(db::Connection& connection, const QString& applicationFolder) {
    auto& desks = uploadedDesks();
    desks.erase(std::remove_if(desks.begin(), desks.end(),
                               [](const Uploaded& d) { return d.connection.expired(); }),
                desks.end());
    const std::shared_ptr<const int> alive = connection.lifetime().lock();
    for (const Uploaded& d : desks)
        if (d.connection.lock() == alive && d.applicationFolder == applicationFolder) return true;
    return false;
}

} // namespace

FolderUpload uploadFolder(db::Connection& connection, const QString& memidFolder,
                          const PictureTest& showable) {
    FolderUpload outcome;
    for (const FolderPicture& picture : folderPictures(memidFolder)) {
        const QString name = QFileInfo(picture.path).fileName();
        if (table::has(connection, picture.memberId, picture.kind)) {
            ++outcome.kept;
            continue;
        }
        const std::optional<QByteArray> bytes = readPictureFile(picture.path);
        if (!bytes || !showable(*bytes)) {
            outcome.leftOut << QStringLiteral("%1: no picture within the limits (at most 5 MB "
                                              "and 4000 x 4000 pixels, readable whole)")
                                   .arg(name);
            continue;
        }
        db::Transaction transaction(connection);
        // Another file of the folder may name the same member (the server's rule decides).
        const bool added = table::add(connection, picture.memberId, picture.kind, *bytes);
        transaction.commit();
        if (added)
            ++outcome.uploaded;
        else
            ++outcome.kept;
    }
    return outcome;
}

MemberPictures::MemberPictures(db::Connection& connection, QString applicationFolder,
                               PictureTest showable)
    : m_connection(connection), m_applicationFolder(std::move(applicationFolder)),
      m_showable(std::move(showable)) {}

bool MemberPictures::inDatabase() const {
    return m_connection.backend() == db::Backend::PostgreSQL;
}

void MemberPictures::uploadDeskPicturesOnce() {
    if (uploadedFor(m_connection, m_applicationFolder)) return;
    const QString memid = folder(m_applicationFolder);
    try {
        const FolderUpload upload = uploadFolder(m_connection, memid, m_showable);
        uploadedDesks().push_back({m_connection.lifetime(), m_applicationFolder});
        if (upload.uploaded > 0)
            qCInfo(lcMembers).noquote() << upload.uploaded << "pictures of" << memid
                                        << "went to the library database on the server";
        for (const QString& line : upload.leftOut)
            qCWarning(lcMembers).noquote() << "not uploaded to the server:" << memid + '/' + line;
    } catch (const AppError& e) {
        qCWarning(lcMembers).noquote()
            << "uploading the pictures of" << memid << "to the server failed (tried again at "
            << "the next picture):" << e.description();
    }
}

MemberPictures::Lookup MemberPictures::find(const QString& memberId, Kind kind) {
    if (inDatabase()) {
        uploadDeskPicturesOnce();
        const std::optional<QByteArray> bytes = table::read(m_connection, memberId, kind);
        if (!bytes) return {Found::None, {}, TableName};
        return {Found::Picture, *bytes, TableName};
    }
    if (!QFileInfo(folder(m_applicationFolder)).isDir()) return {Found::NoFolder, {}, {}};
    const QString file = memberimages::find(m_connection, m_applicationFolder, memberId, kind);
    if (file.isEmpty()) return {Found::None, {}, {}};
    return {Found::Picture, readPictureFile(file).value_or(QByteArray()), file};
}

StoreOutcome MemberPictures::store(const QString& memberId, Kind kind, const QString& chosenFile,
                                   const OverwriteCheck& mayOverwrite) {
    if (!inDatabase())
        return memberimages::store(m_applicationFolder, memberId, kind, chosenFile,
                                   sameIdOf(m_connection), mayOverwrite);
    if (!mayStoreFor(memberId)) return {StoreResult::UnsafeId, TableName, QString()};
    const std::optional<QByteArray> bytes = readPictureFile(chosenFile);
    if (!bytes || !isImageFile(chosenFile, kind) || !m_showable(*bytes))
        return {StoreResult::NotAnImage, TableName,
                QStringLiteral("the file is no picture of the kind within the limits")};
    uploadDeskPicturesOnce();
    db::Transaction transaction(m_connection);
    table::write(m_connection, memberId, kind, *bytes);
    transaction.commit();
    return {StoreResult::Stored, TableName, QString()};
}

} // namespace memberimages
