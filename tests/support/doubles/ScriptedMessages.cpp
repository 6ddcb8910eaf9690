#include "support/doubles/ScriptedMessages.h"

#include <QtDebug>

namespace {

MsgAnswer unchangedAnswer(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::OK:
        return MsgAnswer::OK;
    case MsgButtons::YesNo:
        return MsgAnswer::No;
    case MsgButtons::OKCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel:
        break;
    }
    return MsgAnswer::Cancel;
}

bool offered(MsgButtons buttons, MsgAnswer answer) {
    switch (buttons) {
    case MsgButtons::OK:
        return answer == MsgAnswer::OK;
    case MsgButtons::OKCancel:
        return answer == MsgAnswer::OK || answer == MsgAnswer::Cancel;
    case MsgButtons::YesNo:
        return answer == MsgAnswer::Yes || answer == MsgAnswer::No;
    case MsgButtons::YesNoCancel:
        return answer == MsgAnswer::Yes || answer == MsgAnswer::No || answer == MsgAnswer::Cancel;
    case MsgButtons::RetryCancel:
        return answer == MsgAnswer::Retry || answer == MsgAnswer::Cancel;
    }
    return false;
}

} // namespace

MsgAnswer ScriptedMessages::show(const QString& text, MsgIcon icon, MsgButtons buttons) {
    const ShownMessage message{text, icon, buttons};
    shown.append(message);
    if (onShow) onShow(message);
    if (m_answers.isEmpty()) return unchangedAnswer(buttons);
    const MsgAnswer next = m_answers.dequeue();
    if (!offered(buttons, next)) {
        // A real box cannot give a button it does not have: the script is out of step.
        qWarning("ScriptedMessages: scripted answer %d is not a button of the box \"%s\"",
                 int(next), qPrintable(text));
        return unchangedAnswer(buttons);
    }
    return next;
}
