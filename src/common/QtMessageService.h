#pragma once

#include "common/MessageService.h"

// MessageService on QMessageBox: modal over the active window, titled with the program's title.
// The first button is the default one; Escape answers Cancel where the box has it, No on a
// Yes/No box and OK on an OK box.
class QtMessageService : public MessageService {
public:
    explicit QtMessageService(QString programTitle);
    void setTitle(const QString& programTitle) { m_title = programTitle; }
    const QString& title() const { return m_title; }

    MsgAnswer show(const QString& text, MsgIcon icon = MsgIcon::None,
                   MsgButtons buttons = MsgButtons::OK) override;
    MsgAnswer showClearOf(const QRect& area, const QString& text, MsgIcon icon,
                          MsgButtons buttons) override;

private:
    MsgAnswer ask(const QString& text, MsgIcon icon, MsgButtons buttons, const QRect* clearOf);

    QString m_title;
};
