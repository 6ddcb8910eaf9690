#include "common/VbFormat.h"

#include <cmath>

namespace vb {

namespace {

constexpr int ZoneWidth = 14;

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString padded(qint64 n, int digits) {
    const QString body = QString::number(n < 0 ? -n : n).rightJustified(digits, u'0');
    return n < 0 ? u'-' + body : body;
}

} // namespace

double Val(const QString& text) {
    // Blanks, tabs and line feeds are passed over anywhere; the number ends at the first other
    // character that cannot continue it.
    QString kept;
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') kept.append(c);
    }
    if (kept.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive) ||
        kept.startsWith(QStringLiteral("&O"), Qt::CaseInsensitive)) {
        const int base = kept.at(1).toUpper() == u'H' ? 16 : 8;
        // Counted in a double: a long run of digits grows large instead of overflowing.
        double value = 0;
        for (qsizetype i = 2; i < kept.size(); ++i) {
            const char16_t c = kept.at(i).toUpper().unicode();
            int digit = -1;
            if (c >= u'0' && c <= u'9')
                digit = c - u'0';
            else if (base == 16 && c >= u'A' && c <= u'F')
                digit = 10 + (c - u'A');
            if (digit < 0 || digit >= base) break;
            value = value * base + digit;
        }
        return value;
    }
    qsizetype i = 0;
    QString number;
    if (i < kept.size() && (kept.at(i) == u'-' || kept.at(i) == u'+')) number.append(kept.at(i++));
    bool digits = false;
    while (i < kept.size() && isDigit(kept.at(i))) {
        number.append(kept.at(i++));
        digits = true;
    }
    if (i < kept.size() && kept.at(i) == u'.') {
        number.append(kept.at(i++));
        while (i < kept.size() && isDigit(kept.at(i))) {
            number.append(kept.at(i++));
            digits = true;
        }
    }
    if (!digits) return 0.0;
    if (i < kept.size() && QStringLiteral("eEdD").contains(kept.at(i))) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < kept.size() && (kept.at(j) == u'-' || kept.at(j) == u'+'))
            exponent.append(kept.at(j++));
        const qsizetype firstDigit = j;
        while (j < kept.size() && isDigit(kept.at(j)))
            exponent.append(kept.at(j++));
        if (j > firstDigit) number.append(exponent);
    }
    return number.toDouble();
}

QString numberItem(qint64 n) {
    return (n < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(n < 0 ? -n : n) +
           u' ';
}

QString printZones(const QStringList& items) {
    QString line;
    qsizetype previousStart = 0;
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (k > 0) {
            // The next zone after the end of the previous item; an empty item still holds its
            // zone.
            qsizetype start = (line.size() + ZoneWidth - 1) / ZoneWidth * ZoneWidth;
            if (start <= previousStart) start = previousStart + ZoneWidth;
            line = line.leftJustified(start, u' ');
            previousStart = start;
        }
        line += items.at(k);
    }
    return line;
}

QString format000Hash(qint64 n) {
    return padded(n, 4);
}
QString format0Hash(qint64 n) {
    return padded(n, 2);
}

QString formatHashes(double value) {
    const double rounded = std::round(value); // halves away from zero
    if (rounded == 0.0 || std::isnan(rounded)) return QString();
    return QString::number(rounded, 'f', 0);
}

InputReader::InputReader(QString text) : m_text(std::move(text)) {}

bool InputReader::atEnd() const {
    return m_pos >= m_text.size();
}

void InputReader::skipBlanks() {
    while (m_pos < m_text.size() && isBlank(m_text.at(m_pos)))
        ++m_pos;
}

void InputReader::skipDelimiter() {
    if (m_pos >= m_text.size()) return;
    const QChar c = m_text.at(m_pos);
    if (c == u',') {
        ++m_pos;
    } else if (c == u'\r') {
        ++m_pos;
        if (m_pos < m_text.size() && m_text.at(m_pos) == u'\n') ++m_pos;
    } else if (c == u'\n') {
        ++m_pos;
    }
}

QString InputReader::readItem() {
    skipBlanks();
    if (m_pos < m_text.size() && m_text.at(m_pos) == u'"') {
        const qsizetype close = m_text.indexOf(u'"', m_pos + 1);
        const qsizetype end = close < 0 ? m_text.size() : close;
        QString item = m_text.mid(m_pos + 1, end - m_pos - 1);
        m_pos = close < 0 ? m_text.size() : close + 1;
        // Anything between the closing quote and the delimiter is passed over.
        while (m_pos < m_text.size() && m_text.at(m_pos) != u',' && !isLineEnd(m_text.at(m_pos)))
            ++m_pos;
        skipDelimiter();
        return item;
    }
    return readRestOfLine();
}

double InputReader::readNumber() {
    skipBlanks();
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && !isBlank(m_text.at(m_pos)) && m_text.at(m_pos) != u',' &&
           !isLineEnd(m_text.at(m_pos)))
        ++m_pos;
    const QString item = m_text.mid(start, m_pos - start);
    // A delimiter after the number's blanks belongs to it; text after them is the next item.
    skipBlanks();
    if (m_pos < m_text.size() && (m_text.at(m_pos) == u',' || isLineEnd(m_text.at(m_pos))))
        skipDelimiter();
    return Val(item);
}

QString InputReader::readRestOfLine() {
    skipBlanks();
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_text.at(m_pos) != u',' && !isLineEnd(m_text.at(m_pos)))
        ++m_pos;
    QString item = m_text.mid(start, m_pos - start);
    while (!item.isEmpty() && isBlank(item.back()))
        item.chop(1);
    skipDelimiter();
    return item;
}

} // namespace vb
