#include "reports/ReportDates.h"

#include "common/Dates.h"

namespace reports {

namespace {

// Whole-number division rounded towards minus infinity.
qint64 floorDiv(qint64 a, qint64 b) {
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

bool isAcceptedDate(int day, int monthIndex, int year) {
    constexpr int February = 1;
    if (monthIndex == February && day > 29) return false;
    if (monthIndex == February && day == 29 && year % 4 != 0) return false;
    const bool thirtyDays = monthIndex == 3 || monthIndex == 5 || monthIndex == 8 ||
                            monthIndex == 10; // April, June, September, November
    return !(day == 31 && thirtyDays);
}

QString timePassed(const QDate& issued, const QDate& today) {
    if (!issued.isValid() || !today.isValid()) return QString();
    const qint64 days = issued.daysTo(today);
    const qint64 years = floorDiv(days, 365);
    const qint64 rest = days - 365 * years;
    const qint64 months = rest / 30;
    const qint64 remaining = rest - 30 * months;
    return QStringLiteral("%1Y:%2M:%3D").arg(years).arg(months).arg(remaining);
}

QString datedLine(const QDate& today, DateLineForm form) {
    const QString day = QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0'));
    const QString month = dates::FillMonthNames().value(today.month() - 1);
    const QString year = QString::number(today.year());
    QString date;
    switch (form) {
    case DateLineForm::Plain:
        date = day + u' ' + month + u' ' + year;
        break;
    case DateLineForm::Comma:
        date = day + QStringLiteral(", ") + month + u' ' + year;
        break;
    case DateLineForm::CommaNoBlank:
        date = day + u',' + month + u' ' + year;
        break;
    }
    return QStringLiteral("Dated: ") + date;
}

} // namespace reports
