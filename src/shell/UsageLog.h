#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The usage log populib.ppl: one line per ended session, in print zones of 14 columns:
// session number, start and end as date-time texts, length in seconds.
namespace usagelog {

QString logPath(const QString& applicationFolder);

// Seconds between two moments, each taken to the whole second.
qint64 sessionSeconds(const QDateTime& start, const QDateTime& end);
QString sessionLine(int number, const QDateTime& start, const QDateTime& end, qint64 seconds);

// One logged session as the table shows it: the texts fall into the fixed positions of the
// layout, so a line typed by hand is shown as it falls.
struct SessionEntry {
    qint64 number = 0;
    QString start;             // the first 25 characters after the number
    QString end;               // 25 characters from the 27th on
    qint64 seconds = 0;        // the number in the last 8 characters
    QStringList cells() const; // number, start, end, seconds
};

// Every line of the log, oldest first. Raises AppError (53 when there is no log).
QList<SessionEntry> readSessions(const QString& path);

// The number of the last logged session; 0 when the log is missing, empty or unreadable. A
// line whose number no session can hold ends the reading at the line before it.
int lastSessionNumber(const QString& path);

// "Total duration: 0day(s):01h:01m:01s (3661 seconds)"
QString totalTimeText(qint64 totalSeconds);

// The four texts of a row joined by five blanks.
QString summaryText(const QStringList& cells);

} // namespace usagelog
