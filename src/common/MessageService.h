#pragma once

#include <QRect>
#include <QString>

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { OK, Cancel, Yes, No, Retry };

// Modal message boxes. The title is always the program's title, so callers give only the text,
// the icon and the buttons, and get back the button pressed.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgAnswer show(const QString& text, MsgIcon icon = MsgIcon::None,
                           MsgButtons buttons = MsgButtons::OK) = 0;
    // As show(), but the box stands clear of area (screen coordinates) where the screen leaves
    // room beside, below, before or above it, so that what a question is about stays in view.
    // A service that places no boxes answers as show() does.
    virtual MsgAnswer showClearOf(const QRect& area, const QString& text, MsgIcon icon,
                                  MsgButtons buttons) {
        (void)area;
        return show(text, icon, buttons);
    }
};
