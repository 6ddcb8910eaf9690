#pragma once

#include "db/Backend.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace db {
class Connection;
}

namespace dbcopy {

// Rows of one table on both sides after a copy.
struct TableCount {
    QString table;
    qint64 source = 0;
    qint64 target = 0;
    bool matches() const { return source == target; }
};

// Copies a library from one data source to another (a SQLite file to a server and back): the
// three tables row by row in key order, keys, dates and texts as they are, and the numbering of
// each table, so that numbers of rows deleted before the copy are not handed out again.
//
// The target must be an empty library: a database without the tables gets the schema of its
// engine first (schemaFor), one with the tables must hold no row. All rows go in one
// transaction: a copy that fails leaves the target as it was. Failures raise AppError.
//
// Every row arrives exactly as it is, or nothing is copied: a text that the drivers cannot read
// whole from the source (a NUL inside it), and a row whose ID the target takes as one with
// another's (its own unique index decides: the server's citext folds more letters than the
// file's NOCASE), fail the copy with an IntegrityViolation that names each such row.
class LibraryCopy {
public:
    using SchemaSource = std::function<QString(db::Backend)>; // the schema script of an engine
    using Progress = std::function<void(const QString& line, bool final)>;

    LibraryCopy(db::Connection& source, db::Connection& target, SchemaSource schemaFor);

    // Called every few thousand rows with "Libenm: 12000 of 100000 rows" (final false), and once
    // per table when it is done (final true).
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Runs the copy and gives the row counts of both sides, read back afterwards.
    QList<TableCount> run();
    bool createdSchema() const { return m_createdSchema; }

    // Rows per statement that inserts: fewer round trips to a server.
    static constexpr int BatchRows = 50;

private:
    void prepareTarget();
    void copyTable(int which);
    void copyNumbering(int which);
    void findLeftOut(int which, const QVariantList& batch, int rows);

    db::Connection& m_source;
    db::Connection& m_target;
    SchemaSource m_schemaFor;
    Progress m_progress;
    bool m_createdSchema = false;
    QStringList m_refused; // the rows that cannot be copied exactly, each named
};

} // namespace dbcopy
