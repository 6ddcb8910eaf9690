#include "common/WindowColors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

bool isEntryField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

void paint(QWidget* w, const QColor& colour) {
    QPalette palette = w->palette();
    if (isEntryField(w)) {
        palette.setColor(QPalette::Base, colour);
    } else {
        palette.setColor(QPalette::Window, colour);
        w->setAutoFillBackground(true);
    }
    w->setPalette(palette);
}

} // namespace

void SetColors(QWidget* window, const QList<QWidget*>& frames, const QColor& colour) {
    if (window) paint(window, colour);
    for (QWidget* frame : frames) {
        if (frame) paint(frame, colour);
    }
}
