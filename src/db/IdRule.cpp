#include "db/IdRule.h"

#include "db/Connection.h"

namespace db::idrule {

namespace {

char16_t foldAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

bool sameOnFile(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (foldAsciiLetter(a.at(i).unicode()) != foldAsciiLetter(b.at(i).unicode())) return false;
    return true;
}

bool same(Connection& connection, const QString& a, const QString& b) {
    connection.requireOpen();
    if (connection.backend() != Backend::PostgreSQL) return sameOnFile(a, b);
    Statement answer = connection.run(
        QStringLiteral("SELECT CASE WHEN CAST(? AS citext) = CAST(? AS citext) THEN 1 ELSE 0 END"),
        {a, b});
    return answer.next() && answer.value(0).toInt() == 1;
}

bool hasControlCharacter(const QString& id) {
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) return true;
    }
    return false;
}

QString controlCharacterMessage() {
    return QStringLiteral("An ID may not contain control characters (such as a tab or a line "
                          "break). Please type it again.");
}

} // namespace db::idrule
