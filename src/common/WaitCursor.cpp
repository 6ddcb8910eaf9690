#include "common/WaitCursor.h"

#include <QApplication>
#include <QCursor>

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    release();
}

void WaitCursor::release() {
    if (!m_active) return;
    m_active = false;
    QApplication::restoreOverrideCursor();
}
