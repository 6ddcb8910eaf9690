#pragma once

#include <QValidator>

class QLineEdit;

// A one-line box takes no line breaks: a pasted text holding some goes in on one line (a run
// of breaks inside becomes a blank, those at either end go).
class OneLineValidator : public QValidator {
public:
    explicit OneLineValidator(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;

    // Puts a validator on box.
    static void keep(QLineEdit* box);
};
