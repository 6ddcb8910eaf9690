#pragma once

#include <QString>
#include <QStringList>

// The small value conversions the windows and files rely on, each with one exact rule.
namespace vb {

// The number at the start of a text: blanks, tabs and line feeds are passed over anywhere
// ("12abc" -> 12, " 1 2" -> 12, "abc" -> 0); "&H" and "&O" start hexadecimal and octal numbers.
double Val(const QString& text);

// A whole number as a printed item: a blank or "-" for the sign, the digits, one blank.
QString numberItem(qint64 n);
// Items laid out in print zones of 14 columns: each item starts at the beginning of the next
// zone after the end of the previous one.
QString printZones(const QStringList& items);

QString format000Hash(qint64 n);    // "000#": at least four digits, leading zeros
QString format0Hash(qint64 n);      // "0#": at least two digits
QString formatHashes(double value); // "######": nearest whole number, "" for 0

// Reads the data items of a text as written by Print/Write and read by Input: leading blanks
// are dropped, an item ends at a comma or a line end, an item in double quotes loses them (and
// may then hold commas); trailing blanks of an unquoted item are dropped.
class InputReader {
public:
    explicit InputReader(QString text);
    bool atEnd() const;
    QString readItem();
    // A number item: like readItem, but it also ends at a blank. Val of the item.
    double readNumber();
    // The rest of the current line from the current place (leading blanks dropped), up to a
    // comma or the line end: the text part of a usage log line.
    QString readRestOfLine();

private:
    void skipBlanks();
    void skipDelimiter();
    QString m_text;
    int m_pos = 0;
};

} // namespace vb
