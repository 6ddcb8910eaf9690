#include "db/SqlDialect.h"

#include "common/AppError.h"
#include "db/ColumnValues.h"
#include "db/DriverError.h"

#include <QDate>
#include <QRegularExpression>

namespace db {

namespace {

const char* const Source = "SQL statement";

[[noreturn]] void refuse(const QString& why, const QString& statement) {
    throw AppError(ErrorCode::SyntaxError,
                   QStringLiteral("Syntax error in the statement (%1): %2")
                       .arg(technicalDetail(why), technicalDetail(statement)),
                   QString::fromLatin1(Source));
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool isIdentStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isIdentPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// The inside of a #...# literal: month/day/year (the engine's literal form whatever the regional
// settings), an ISO date, or a time of day alone, which stands for day zero. Dates carry no time
// of day here, so only midnight may follow a date.
QString dateLiteral(const QString& inside, const QString& statement) {
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(?:(\d{1,2})/(\d{1,2})/(\d{4})|(\d{4})-(\d{1,2})-(\d{1,2}))?\s*)"
                       R"((?:(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(inside);
    if (!m.hasMatch() || inside.trimmed().isEmpty())
        refuse(QStringLiteral("#%1# is no date").arg(inside), statement);

    QDate date(1899, 12, 30); // day zero: a time alone
    if (!m.captured(1).isEmpty())
        date = QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    else if (!m.captured(4).isEmpty())
        date = QDate(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid()) refuse(QStringLiteral("#%1# is no date").arg(inside), statement);

    if (!m.captured(7).isEmpty()) {
        int hour = m.captured(7).toInt();
        const int minute = m.captured(8).toInt();
        const int second = m.captured(9).toInt();
        const QString half = m.captured(10).toUpper();
        if (!half.isEmpty()) {
            if (hour < 1 || hour > 12)
                refuse(QStringLiteral("#%1# is no time").arg(inside), statement);
            hour = (half == u"AM") ? hour % 12 : hour % 12 + 12;
        }
        if (hour > 23 || minute > 59 || second > 59)
            refuse(QStringLiteral("#%1# is no time").arg(inside), statement);
        if (hour != 0 || minute != 0 || second != 0)
            refuse(QStringLiteral("#%1# holds a time of day; dates are stored without one")
                       .arg(inside),
                   statement);
    }
    return values::storedDate(date);
}

// An Access pattern ("%" any text, "_" one character, "[x]" the character x itself) as a
// pattern for SQLite's LIKE with "\" as its escape character.
QString likePattern(const QString& access, const QString& statement) {
    QString out;
    auto literal = [&out](QChar c) {
        if (c == u'%' || c == u'_' || c == u'\\') out += u'\\';
        out += c;
    };
    for (int i = 0; i < access.size(); ++i) {
        const QChar c = access.at(i);
        if (c == u'[') {
            // "[x]" is the character x; lists and ranges ("[ab]", "[a-z]", "[!a]") are refused
            // rather than matched wrongly.
            if (i + 2 < access.size() && access.at(i + 2) == u']') {
                literal(access.at(i + 1));
                i += 2;
                continue;
            }
            refuse(QStringLiteral("pattern '%1' holds a character list").arg(access), statement);
        }
        if (c == u'%' || c == u'_')
            out += c;
        else
            literal(c);
    }
    return out;
}

} // namespace

TranslatedStatement translateAccessSql(const QString& accessSql) {
    TranslatedStatement out;
    const QString& s = accessSql;
    const int n = s.size();

    QString previousWord;     // the last word or symbol written, upper-cased
    bool inByList = false;    // after ORDER BY / GROUP BY, numbers are column ordinals
    bool expectTable = false; // the word after FROM names the table
    int depth = 0;            // parentheses

    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            out.sql += u' ';
            while (i < n && s.at(i).isSpace())
                ++i;
            continue;
        }

        if (c == u'\'' || c == u'"') {
            // Text literal; the quote doubled stands for itself.
            QString value;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s.at(j) == c) {
                    if (j + 1 < n && s.at(j + 1) == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                value += s.at(j++);
            }
            if (!closed) refuse(QStringLiteral("a text has no closing quote"), s);
            if (previousWord == u"LIKE") {
                out.sql += QStringLiteral("? ESCAPE '\\'");
                out.params << likePattern(value, s);
            } else {
                out.sql += u'?';
                out.params << value;
            }
            i = j + 1;
            previousWord.clear();
            expectTable = false;
            continue;
        }

        if (c == u'#') {
            const int close = s.indexOf(u'#', i + 1);
            if (close < 0) refuse(QStringLiteral("a date has no closing #"), s);
            out.sql += u'?';
            out.params << dateLiteral(s.mid(i + 1, close - i - 1), s);
            i = close + 1;
            previousWord.clear();
            expectTable = false;
            continue;
        }

        if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(s.at(i + 1)))) {
            int j = i;
            while (j < n && isDigit(s.at(j)))
                ++j;
            bool decimal = false;
            if (j < n && s.at(j) == u'.') {
                decimal = true;
                ++j;
                while (j < n && isDigit(s.at(j)))
                    ++j;
            }
            if (j < n && isIdentPart(s.at(j)))
                refuse(QStringLiteral("'%1' is no number").arg(s.mid(i, j - i + 1)), s);
            const QString digits = s.mid(i, j - i);
            if (inByList && (previousWord == u"BY" || previousWord == u",")) {
                out.sql += digits;
            } else {
                out.sql += u'?';
                if (decimal)
                    out.params << digits.toDouble();
                else {
                    bool ok = false;
                    const qlonglong v = digits.toLongLong(&ok);
                    if (ok)
                        out.params << v;
                    else
                        out.params << digits.toDouble();
                }
            }
            i = j;
            previousWord.clear();
            expectTable = false;
            continue;
        }

        if (isIdentStart(c) || c == u'[') {
            QString word;
            if (c == u'[') {
                const int close = s.indexOf(u']', i + 1);
                if (close < 0) refuse(QStringLiteral("a name has no closing ]"), s);
                word = s.mid(i + 1, close - i - 1);
                if (word.isEmpty() || word.contains(u'"'))
                    refuse(QStringLiteral("[%1] is no name").arg(word), s);
                out.sql += u'"' + word + u'"';
                i = close + 1;
            } else {
                int j = i;
                while (j < n && isIdentPart(s.at(j)))
                    ++j;
                word = s.mid(i, j - i);
                out.sql += word;
                i = j;
            }
            if (expectTable && out.table.isEmpty()) out.table = word;
            expectTable = (depth == 0 && word.compare(u"FROM", Qt::CaseInsensitive) == 0 &&
                           out.table.isEmpty());
            previousWord = word.toUpper();
            if (previousWord == u"BY")
                inByList = true;
            else if (previousWord == u"SELECT" || previousWord == u"FROM" ||
                     previousWord == u"WHERE" || previousWord == u"HAVING" ||
                     previousWord == u"UNION")
                inByList = false;
            continue;
        }

        // Operators and punctuation.
        QString symbol;
        const QString two = s.mid(i, 2);
        if (two == u"<>" || two == u"<=" || two == u">=" || two == u"!=") {
            symbol = two;
        } else if (two == u"--" || two == u"/*") {
            refuse(QStringLiteral("comments are not allowed"), s);
        } else if (QStringLiteral("=<>(),*+-/.&").contains(c)) {
            symbol = c;
        } else if (c == u';') {
            if (!s.mid(i + 1).trimmed().isEmpty())
                refuse(QStringLiteral("only one statement may be given"), s);
            break; // a final semicolon ends the statement
        } else {
            refuse(QStringLiteral("unexpected character '%1'").arg(c), s);
        }
        if (symbol == u"(")
            ++depth;
        else if (symbol == u")" && --depth < 0)
            refuse(QStringLiteral("a ) has no matching ("), s);
        out.sql += (symbol == u"&") ? QStringLiteral("||") : symbol;
        i += symbol.size();
        previousWord = symbol;
        expectTable = false;
    }
    if (depth != 0) refuse(QStringLiteral("a ( has no matching )"), s);
    out.sql = out.sql.trimmed();
    if (out.sql.isEmpty()) refuse(QStringLiteral("the statement is empty"), s);
    return out;
}

} // namespace db
