#include "shell/UsageLog.h"

#include "common/AppError.h"
#include "common/AppPaths.h"
#include "common/Dates.h"
#include "common/TextFiles.h"
#include "common/VbFormat.h"

#include <cmath>

namespace usagelog {

namespace {

// Whole numbers read from the log round half to even, as the log's readers always have.
qint64 wholeNumber(double value) {
    return qint64(std::nearbyint(value));
}

SessionEntry parseLine(const QString& line) {
    vb::InputReader reader(line);
    SessionEntry entry;
    entry.number = wholeNumber(reader.readNumber());
    const QString rest = reader.atEnd() ? QString() : reader.readRestOfLine();
    entry.start = rest.left(25);
    entry.end = rest.mid(26, 25);
    entry.seconds = wholeNumber(vb::Val(rest.right(8)));
    return entry;
}

} // namespace

QString logPath(const QString& applicationFolder) {
    return paths::join(applicationFolder, "populib.ppl");
}

qint64 sessionSeconds(const QDateTime& start, const QDateTime& end) {
    return end.toSecsSinceEpoch() - start.toSecsSinceEpoch();
}

QString sessionLine(int number, const QDateTime& start, const QDateTime& end, qint64 seconds) {
    return vb::printZones({vb::numberItem(number), dates::dateTimeText(start),
                           dates::dateTimeText(end), vb::numberItem(seconds)});
}

QStringList SessionEntry::cells() const {
    return {QString::number(number), start, end, QString::number(seconds)};
}

QList<SessionEntry> readSessions(const QString& path) {
    QList<SessionEntry> entries;
    for (const QString& line : textfiles::readLines(path))
        entries.append(parseLine(line));
    return entries;
}

int lastSessionNumber(const QString& path) {
    QStringList lines;
    try {
        lines = textfiles::readLines(path);
    } catch (const AppError&) {
        return 0; // no log yet: the first session
    }
    return lines.isEmpty() ? 0 : int(parseLine(lines.last()).number);
}

QString totalTimeText(qint64 totalSeconds) {
    const qint64 t = totalSeconds;
    return "Total duration: " + QString::number(t / 86400) +
           "day(s):" + vb::format0Hash((t / 3600) % 24) + "h:" + vb::format0Hash((t / 60) % 60) +
           "m:" + vb::format0Hash(t % 60) + "s (" + QString::number(t) + " seconds)";
}

QString summaryText(const QStringList& cells) {
    return cells.join(QString(5, ' '));
}

} // namespace usagelog
