#include "circulation/SharedAccessKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

SharedAccessKeys::SharedAccessKeys(QMenuBar* bar) : QObject(bar), m_bar(bar) {
    bar->installEventFilter(this);
}

bool SharedAccessKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_bar) return false;
    switch (event->type()) {
    case QEvent::Shortcut: {
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (!shortcut->isAmbiguous()) return false;
        highlightNext(shortcut->key());
        return true;
    }
    case QEvent::KeyPress: {
        // Only while the highlight is this filter's; the bar's own Alt navigation is its own.
        QAction* highlighted = m_bar->activeAction();
        if (!m_highlighting || !highlighted || highlighted->menu()) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            leave();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            leave();
            highlighted->trigger();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut:
        // A click elsewhere: the focus stays where it went, the highlight goes.
        if (m_highlighting) {
            m_highlighting = false;
            m_focusBefore.clear();
            m_bar->setActiveAction(nullptr);
        }
        return false;
    default:
        return false;
    }
}

void SharedAccessKeys::highlightNext(const QKeySequence& key) {
    QList<QAction*> sharing;
    for (QAction* action : m_bar->actions())
        if (action->isVisible() && action->isEnabled() &&
            QKeySequence::mnemonic(action->text()) == key)
            sharing << action;
    if (sharing.isEmpty()) return;
    const qsizetype current = sharing.indexOf(m_bar->activeAction());
    if (!m_highlighting) m_focusBefore = QApplication::focusWidget();
    m_highlighting = true;
    m_bar->setFocus(Qt::MenuBarFocusReason);
    m_bar->setActiveAction(sharing.at((current + 1) % sharing.size()));
}

void SharedAccessKeys::leave() {
    m_highlighting = false;
    m_bar->setActiveAction(nullptr);
    QWidget* back = m_focusBefore;
    m_focusBefore.clear();
    if (back) back->setFocus(Qt::OtherFocusReason);
}
