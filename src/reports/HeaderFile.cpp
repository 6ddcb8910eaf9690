#include "reports/HeaderFile.h"

#include "common/AppPaths.h"
#include "common/TextFiles.h"
#include "reports/ReportDates.h"

#include <QRegularExpression>

namespace reports::headers {

QString path(const QString& applicationFolder) {
    return paths::join(applicationFolder, QStringLiteral("Headers.txt"));
}

Contents read(const QString& file) {
    using Status = textfiles::SmallFile::Status;
    Contents contents;
    textfiles::SmallFile found = textfiles::readSmallFile(file, MaxFileSize);
    contents.reason = found.reason;
    switch (found.status) {
    case Status::Missing:
        contents.outcome = Outcome::Missing;
        return contents;
    case Status::NotRegular:
    case Status::TooLarge:
        contents.outcome = Outcome::Refused;
        return contents;
    case Status::Unreadable:
        contents.outcome = Outcome::Failed;
        return contents;
    case Status::Read:
        break;
    }
    contents.lines = std::move(found.lines);
    if (contents.lines.size() < TextCount) {
        contents.outcome = Outcome::Short;
        return contents;
    }
    contents.lines = contents.lines.mid(0, TextCount);
    contents.outcome = Outcome::Complete;
    return contents;
}

bool write(const QString& file, const QStringList& texts) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines;
    for (const QString& text : texts)
        lines += text.split(lineBreak);
    return textfiles::writeLines(file, lines);
}

QStringList defaults(const QDate& today) {
    return {QStringLiteral("Tarvonix Software"),
            QStringLiteral("Library and Information Systems"),
            QStringLiteral("14 Lantern Row, Millbrook Business Park"),
            QStringLiteral("Phone: +44 20 7946 0321"),
            QStringLiteral("Email: support@tarvonix.example"),
            QStringLiteral("Ref. No.: tarvo/lib/"),
            datedLine(today, DateLineForm::Plain),
            QStringLiteral("REPORT ON DOCUMENT/S WITH MEMBER"),
            QStringLiteral("Yours truly"),
            QStringLiteral("Library Incharge"),
            QStringLiteral("Millbrook, Westshire"),
            QStringLiteral("Dear Sir,"),
            QStringLiteral(
                "The following documents of this library are issued against your name from the "
                "date shown against each document. The library, assumes that the documents have "
                "been utilized for the purpose they have been issued, and request you to return "
                "the issued documents at your convenience so that it can be issued to other "
                "members:")};
}

QStringList sample(const QDate& today) {
    return {QStringLiteral("Northfield Institute of Mining Technology"),
            QStringLiteral("Central Library and Documentation Centre"),
            QStringLiteral("Station Road, Northfield - 741 235"),
            QStringLiteral("Phone: 0341 256 7788"),
            QStringLiteral("Email: library@northfield.example"),
            QStringLiteral("Ref. No.: NIMT/CL/Lib/"),
            datedLine(today, DateLineForm::CommaNoBlank),
            QStringLiteral("REPORT ON DOCUMENT/S WITH MEMBER"),
            QStringLiteral("Yours truly,"),
            QStringLiteral("Library Incharge"),
            QStringLiteral("Central Library, NIMT, Northfield")};
}

} // namespace reports::headers
