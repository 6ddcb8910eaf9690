#include "common/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon boxIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSet {
    QList<QMessageBox::StandardButton> buttons; // the first is the default one
    QMessageBox::StandardButton escape;
};

ButtonSet buttonSet(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK:
        break;
    case MsgButtons::OKCancel:
        return {{QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel};
    case MsgButtons::YesNo:
        return {{QMessageBox::Yes, QMessageBox::No}, QMessageBox::No};
    case MsgButtons::YesNoCancel:
        return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel};
    case MsgButtons::RetryCancel:
        return {{QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Cancel};
    }
    return {{QMessageBox::Ok}, QMessageBox::Ok};
}

MsgAnswer answerOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Retry:
        return MsgAnswer::Retry;
    default:
        return MsgAnswer::OK;
    }
}

} // namespace

QtMessageService::QtMessageService(QString programTitle) : m_title(std::move(programTitle)) {}

MsgAnswer QtMessageService::show(const QString& text, MsgIcon icon, MsgButtons buttons) {
    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(m_title);
    box.setIcon(boxIcon(icon));
    box.setTextFormat(Qt::PlainText); // texts hold tabs, runs of blanks and names, never markup
    box.setText(text);
    const ButtonSet set = buttonSet(buttons);
    for (QMessageBox::StandardButton b : set.buttons)
        box.addButton(b);
    box.setDefaultButton(set.buttons.first());
    box.setEscapeButton(set.escape);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    const QMessageBox::StandardButton pressed = clicked ? box.standardButton(clicked) : set.escape;
    return answerOf(pressed == QMessageBox::NoButton ? set.escape : pressed);
}
