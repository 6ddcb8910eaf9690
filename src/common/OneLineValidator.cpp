#include "common/OneLineValidator.h"

#include "common/TextFiles.h"

#include <QLineEdit>

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
    if (!input.contains(u'\r') && !input.contains(u'\n')) return Acceptable;
    // The cursor stays after the character it followed.
    const int before = int(textfiles::oneLine(input.left(pos)).size());
    input = textfiles::oneLine(input);
    pos = qMin(before, int(input.size()));
    return Acceptable;
}

void OneLineValidator::keep(QLineEdit* box) {
    box->setValidator(new OneLineValidator(box));
}
