#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace circulation {

// One listing of the issue desk as read: what the window shows of it and what Save List writes.
struct Listing {
    QString heading;      // names the saved file and heads it
    QString header;       // the column header (Label5)
    QStringList lines;    // one per row, in the order read
    QVector<qint64> keys; // each line's row key, or none at all
    QString total;        // the totals sentence (Label7)
    int count = 0;        // the number beside it (Label10)
    // Said instead of showing a listing without lines (none: such a listing is shown as it
    // is), with emptyHeader, when given, as Label5 meanwhile.
    QString emptyMessage;
    QString emptyHeader;

    bool isEmpty() const { return lines.isEmpty(); }
    // The saved file's lines: heading and header in upper case, numbered lines, footer.
    QStringList savedFileLines() const;
    // Its name in the results folder.
    QString savedFileName() const;
};

} // namespace circulation
