#include "support/Accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace accessibility {

namespace {

bool actedOn(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
        qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) ||
        qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QAbstractItemView*>(w))
        return true;
    // Picture buttons and other widgets that present themselves as buttons.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a && a->role() == QAccessible::Button;
}

// A line edit inside a combo box or spin box belongs to it, a header inside a table too.
bool partOfAnother(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
            qobject_cast<QAbstractItemView*>(p))
            return true;
    return false;
}

QString groupTitle(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* group = qobject_cast<QGroupBox*>(p)) return group->title().remove(u'&');
    return QString();
}

} // namespace

QString nameOf(QWidget* control) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    return a ? a->text(QAccessible::Name) : QString();
}

QStringList unnamedControls(QWidget* root) {
    QStringList unnamed;
    const QList<QWidget*> controls = root->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (!w->isEnabled() || partOfAnother(w) || !actedOn(w)) continue;
        // A control hidden in itself (a value holder, a list not shown yet) is not shown to
        // anyone in this state; one hidden only with its panel or page is checked like the
        // others. Walk the window again in the state that shows it.
        if (w->isHidden()) continue;
        // Scroll bars and the like inside views are the view's.
        if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
        const QString name = nameOf(w).trimmed();
        const QString group = groupTitle(w);
        // A group title reached only by the fallback names every box of the group alike.
        if (name.isEmpty() || (!group.isEmpty() && name == group && w->accessibleName().isEmpty()))
            unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                     QLatin1String(w->metaObject()->className()));
    }
    return unnamed;
}

} // namespace accessibility
