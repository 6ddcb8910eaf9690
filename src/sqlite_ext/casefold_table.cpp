// Writes the case folding table of the LIKE extension: every code point whose simple case
// folding differs from itself, with what it folds to, in increasing order.
#include <QChar>
#include <QFile>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: casefold_table OUTPUT.h\n");
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream s(&out);
    s << "/* Made at build time by casefold_table from Qt's Unicode data. */\n"
         "static const struct casefold_pair {\n"
         "    unsigned int from, to;\n"
         "} casefold_pairs[] = {\n";
    int count = 0;
    QString intoAscii; // letters of A to Z that a character beyond ASCII folds to
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue; // surrogates are no characters
        const char32_t folded = QChar::toCaseFolded(c);
        if (folded == c) continue;
        s << "    {0x" << QString::number(uint(c), 16) << "u, 0x"
          << QString::number(uint(folded), 16) << "u},\n";
        ++count;
        if (folded < 0x80 && !intoAscii.contains(QChar(folded))) intoAscii += QChar(folded);
    }
    s << "};\n";
    s << "enum { casefold_count = " << count << " };\n";
    s << "static const char casefold_into_ascii[] = \"" << intoAscii << "\";\n";
    return s.status() == QTextStream::Ok ? 0 : 1;
}
