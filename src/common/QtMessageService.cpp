#include "common/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <optional>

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

constexpr int Gap = 12;

// Where a box of that size stands beside, below, before or above the area, within the screen;
// the first place that covers nothing of the area.
std::optional<QPoint> placeClearOf(const QRect& area, const QSize& size, const QRect& screen) {
    const auto alongY = [&](int x) {
        return QPoint(x, qBound(screen.top(), area.top(), screen.bottom() + 1 - size.height()));
    };
    const auto alongX = [&](int y) {
        return QPoint(qBound(screen.left(), area.left(), screen.right() + 1 - size.width()), y);
    };
    const QPoint candidates[] = {alongY(area.right() + 1 + Gap), alongX(area.bottom() + 1 + Gap),
                                 alongY(area.left() - Gap - size.width()),
                                 alongX(area.top() - Gap - size.height())};
    for (const QPoint& at : candidates) {
        const QRect placed(at, size);
        if (screen.contains(placed) && !placed.intersects(area)) return at;
    }
    return std::nullopt;
}

// Moves the box (its frame, as the screen shows it) clear of the area when there is room.
void moveClearOf(QMessageBox& box, const QRect& area, const QSize& frameSize) {
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen) screen = box.screen();
    if (!screen) return;
    const std::optional<QPoint> at = placeClearOf(area, frameSize, screen->availableGeometry());
    if (at) box.move(*at);
}

} // namespace

QtMessageService::QtMessageService(QString programTitle) : m_title(std::move(programTitle)) {}

MsgAnswer QtMessageService::show(const QString& text, MsgIcon icon, MsgButtons buttons) {
    return ask(text, icon, buttons, nullptr);
}

MsgAnswer QtMessageService::showClearOf(const QRect& area, const QString& text, MsgIcon icon,
                                        MsgButtons buttons) {
    return ask(text, icon, buttons, &area);
}

MsgAnswer QtMessageService::ask(const QString& text, MsgIcon icon, MsgButtons buttons,
                                const QRect* clearOf) {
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
    if (clearOf) {
        // The box takes its final size only as it is shown: placed first by its size hint (with
        // room for a frame), then once more as shown, should it have grown over the area.
        moveClearOf(box, *clearOf, box.sizeHint() + QSize(2 * Gap, 2 * Gap));
        const QRect area = *clearOf;
        QTimer::singleShot(0, &box, [&box, area] {
            if (box.frameGeometry().intersects(area))
                moveClearOf(box, area, box.frameGeometry().size());
        });
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    const QMessageBox::StandardButton pressed = clicked ? box.standardButton(clicked) : set.escape;
    return answerOf(pressed == QMessageBox::NoButton ? set.escape : pressed);
}
