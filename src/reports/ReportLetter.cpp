#include "reports/ReportLetter.h"

#include "common/AppPaths.h"
#include "common/Dates.h"
#include "reports/ReportDates.h"

#include <QRegularExpression>

namespace reports::letter {

namespace {

const QChar Tab = u'\t';
const QChar Macron = QChar(0x00AF); // byte 175 in Windows-1252

QString tabs(int n) {
    return QString(n, Tab);
}

// A text of several lines gives as many lines of the file, each ended by CR LF.
QStringList linesOf(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

QString text(const Texts& t, int i) {
    return t.letter.value(i);
}

} // namespace

QString fileName() {
    return QStringLiteral("LibReport.txt");
}

QStringList head(const Texts& t) {
    QStringList lines;
    lines << linesOf(text(t, 0)) << linesOf(text(t, 1)) << linesOf(text(t, 2));
    lines << text(t, 3) + tabs(4) + text(t, 4);
    lines << QString(77, Macron) << QString();
    lines << text(t, 5) + tabs(5) + text(t, 6) << QString();
    lines << tabs(3) + text(t, 7);
    lines << tabs(3) + QString(38, Macron) << QString();
    lines << t.to << t.member << linesOf(t.address) << QString();
    lines << t.subject << QString();
    lines << linesOf(text(t, 11)) << QString();
    lines << linesOf(text(t, 12)) << QString();
    lines << QStringLiteral("S.N.\tIssued_on\tDays_passed\tBook_ID\tBook Name/ Subject");
    lines << QString(77, Macron);
    return lines;
}

QString row(int serial, const LoanRow& loan, const QDate& today) {
    return QStringLiteral("%1").arg(serial, 2, 10, QLatin1Char('0')) + Tab +
           dates::shortDate(loan.issued) + Tab + timePassed(loan.issued, today) + Tab + loan.docId +
           Tab + loan.title.left(30);
}

QString noRecord() {
    return tabs(4) + QStringLiteral("No Record found");
}

QStringList closing(const Texts& t) {
    QStringList lines;
    lines << QString(77, u'_') << QString() << QString();
    lines << linesOf(text(t, 8)) << QString() << QString() << QString();
    lines << linesOf(text(t, 9)) << linesOf(text(t, 10));
    return lines;
}

Letter assemble(const Texts& texts, const QDate& today, const LoanReader& read) {
    Letter letter;
    letter.lines = head(texts);
    int out = 0;
    read([&](const LoanRow& loan) {
        if (!loan.out) return true;
        if (++out > MaxRows) return false;
        letter.lines << row(out, loan, today);
        return true;
    });
    letter.tooMany = out > MaxRows;
    if (letter.tooMany) return letter;
    if (out == 0) letter.lines << noRecord();
    letter.lines << closing(texts);
    return letter;
}

QString savedName(const QDate& today, const QString& memberCaption) {
    return paths::safeFileName(today.toString(QStringLiteral("dd-MM-yyyy-")) + memberCaption +
                               QStringLiteral(".txt"));
}

} // namespace reports::letter
