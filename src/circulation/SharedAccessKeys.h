#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QKeySequence;
class QMenuBar;
class QWidget;

// A menu bar's access key shared by two entries ("Save &List", "&List All Issued") only moves
// the highlight between them, as an ambiguous access key does for buttons: each press
// highlights the next entry of that key, Enter or Space carries out the highlighted one, Escape
// or a click elsewhere gives the focus back. QMenuBar on its own carries out whichever entry the
// key reaches first. An access key of one entry alone still carries it out at once.
class SharedAccessKeys : public QObject {
public:
    explicit SharedAccessKeys(QMenuBar* bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void highlightNext(const QKeySequence& key);
    void leave();

    QMenuBar* m_bar;
    bool m_highlighting = false;     // an entry is highlighted by a shared key
    QPointer<QWidget> m_focusBefore; // where the focus goes back to
};
