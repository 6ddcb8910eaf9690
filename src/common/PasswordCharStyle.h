#pragma once

#include <QChar>
#include <QProxyStyle>

// A password box that shows the given character for each typed one ("#", "*").
class PasswordCharStyle : public QProxyStyle {
public:
    explicit PasswordCharStyle(QChar mask) : m_mask(mask) {}
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter) return m_mask.unicode();
        if (hint == QStyle::SH_LineEdit_PasswordMaskDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    QChar m_mask;
};
