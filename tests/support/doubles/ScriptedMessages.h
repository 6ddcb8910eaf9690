#pragma once

#include "common/MessageService.h"

#include <QList>
#include <QQueue>
#include <functional>

struct ShownMessage {
    QString text;
    MsgIcon icon;
    MsgButtons buttons;
};

// Test double: records every box and answers from a queue. With the queue empty it answers the
// button that changes nothing: OK for OK, Cancel for OK/Cancel, Yes/No/Cancel and Retry/Cancel,
// No for Yes/No.
class ScriptedMessages : public MessageService {
public:
    void answer(MsgAnswer next) { m_answers.enqueue(next); }
    MsgAnswer show(const QString& text, MsgIcon icon, MsgButtons buttons) override;

    QList<ShownMessage> shown;
    // Runs while a box is "open", before it answers (to look at windows behind it).
    std::function<void(const ShownMessage&)> onShow;

private:
    QQueue<MsgAnswer> m_answers;
};
