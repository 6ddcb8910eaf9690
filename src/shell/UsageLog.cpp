#include "shell/UsageLog.h"

#include "common/AppError.h"
#include "common/AppPaths.h"
#include "common/Dates.h"
#include "common/TextFiles.h"
#include "common/VbFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace usagelog {

namespace {

// Whole numbers read from the log round half to even, as the log's readers always have. A
// number typed by hand beyond any session's reach is held at the limit.
qint64 wholeNumber(double value) {
    constexpr double Limit = 1e15;
    if (std::isnan(value)) return 0;
    return qint64(std::nearbyint(std::clamp(value, -Limit, Limit)));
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
    // A first field that no session number can hold (typed by hand) ends the reading: the
    // number read before it counts, and the next session still has a number of its own.
    int number = 0;
    for (const QString& line : lines) {
        const qint64 read = wholeNumber(vb::InputReader(line).readNumber());
        if (read < std::numeric_limits<int>::min() || read >= std::numeric_limits<int>::max())
            break;
        number = int(read);
    }
    return number;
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
