#include "common/LetterCase.h"

#include <QChar>
#include <QList>

namespace lettercase {

QString upperLetterByLetter(const QString& text) {
    // The simple (one to one) case mapping of each code point; QString::toUpper would use the
    // full mapping, which turns one letter into two.
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const char32_t upper = QChar::toUpper(c);
        if (QChar::requiresSurrogates(upper)) {
            out.append(QChar(QChar::highSurrogate(upper)));
            out.append(QChar(QChar::lowSurrogate(upper)));
        } else {
            out.append(QChar(char16_t(upper)));
        }
    }
    return out;
}

} // namespace lettercase
