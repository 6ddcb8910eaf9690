#include "dbcopy/PictureCopy.h"

#include "common/AppError.h"
#include "db/Connection.h"
#include "db/DriverError.h"
#include "db/IdRule.h"
#include "db/Transaction.h"
#include "dbcopy/SchemaScript.h"
#include "members/PictureTable.h"

#include <QDir>
#include <QFileInfo>

namespace dbcopy {

namespace {

const char* const Source = "quirelle-dbcopy";

bool onServer(db::Connection& connection) {
    return connection.backend() == db::Backend::PostgreSQL;
}

QString fileName(const QString& memberId, memberimages::Kind kind) {
    return memberId + memberimages::extension(kind);
}

QString outsideLimits(const QString& name) {
    return QStringLiteral("%1: no picture within the limits (at most 5 MB and 4000 x 4000 "
                          "pixels, readable whole)")
        .arg(name);
}

} // namespace

PictureCopy::PictureCopy(memberimages::PictureTest showable, QString schemaScript)
    : m_showable(std::move(showable)), m_schemaScript(std::move(schemaScript)) {}

void PictureCopy::ensureTable(db::Connection& server) {
    try {
        memberimages::table::count(server);
        return;
    } catch (const AppError& e) {
        if (e.number() != ErrorCode::NoSuchTable) throw;
    }
    QStringList statements;
    for (const QString& statement : scriptStatements(m_schemaScript))
        if (statement.contains(QStringLiteral("member_pictures"), Qt::CaseInsensitive))
            statements << statement;
    if (statements.isEmpty())
        throw AppError(db::ProviderError,
                       QStringLiteral("The schema holds no table for member pictures."),
                       QString::fromLatin1(Source));
    db::Transaction transaction(server);
    for (const QString& statement : std::as_const(statements))
        server.run(statement, {});
    transaction.commit();
}

PictureCopy::Outcome PictureCopy::carry(db::Connection& source, const QString& sourceFolder,
                                        db::Connection& target, const QString& targetFolder) {
    Outcome outcome;
    struct Picture {
        QString memberId;
        memberimages::Kind kind;
        QByteArray bytes;
    };
    // Each picture as read, checked, then written: a table's pictures one row at a time.
    std::function<void(const Picture&)> write;
    std::optional<db::Transaction> transaction;
    if (onServer(target)) {
        ensureTable(target);
        transaction.emplace(target);
        write = [&](const Picture& p) {
            if (memberimages::table::add(target, p.memberId, p.kind, p.bytes))
                ++outcome.carried;
            else
                outcome.leftOut << QStringLiteral("%1: the target already keeps a picture of "
                                                  "this kind for the member")
                                       .arg(fileName(p.memberId, p.kind));
        };
    } else {
        // The folder's own place: memidFolder's parent is the application folder of the file.
        const QString applicationFolder = QFileInfo(targetFolder).absolutePath();
        write = [&, applicationFolder](const Picture& p) {
            const memberimages::StoreOutcome stored = memberimages::storeBytes(
                applicationFolder, p.memberId, p.kind, p.bytes, db::idrule::sameOnFile);
            if (stored.result == memberimages::StoreResult::Stored)
                ++outcome.carried;
            else
                outcome.leftOut << QStringLiteral("%1: cannot be written to %2 (%3)")
                                       .arg(fileName(p.memberId, p.kind), targetFolder,
                                            stored.reason.isEmpty()
                                                ? QStringLiteral("the ID names no file there")
                                                : stored.reason);
        };
    }
    const auto take = [&](const Picture& p) {
        ++outcome.source;
        if (!m_showable(p.bytes)) {
            outcome.leftOut << outsideLimits(fileName(p.memberId, p.kind));
            return;
        }
        write(p);
    };
    if (onServer(source)) {
        try {
            memberimages::table::forEach(
                source, [&](const QString& id, memberimages::Kind kind, const QByteArray& bytes) {
                    take({id, kind, bytes});
                });
        } catch (const AppError& e) {
            // A server library made before the table has no pictures to carry.
            if (e.number() != ErrorCode::NoSuchTable) throw;
        }
    } else {
        for (const memberimages::FolderPicture& p : memberimages::folderPictures(sourceFolder)) {
            const std::optional<QByteArray> bytes = memberimages::readPictureFile(p.path);
            if (!bytes) {
                ++outcome.source;
                outcome.leftOut << outsideLimits(QFileInfo(p.path).fileName());
                continue;
            }
            take({p.memberId, p.kind, *bytes});
        }
    }
    if (transaction) transaction->commit();
    return outcome;
}

memberimages::FolderUpload PictureCopy::upload(const QString& folder, db::Connection& target) {
    if (!onServer(target))
        throw AppError(db::ProviderError,
                       QStringLiteral("Pictures are uploaded to a server library only; a library "
                                      "file keeps them in the folder memid beside it."),
                       QString::fromLatin1(Source));
    ensureTable(target);
    return memberimages::uploadFolder(target, folder, m_showable);
}

} // namespace dbcopy
