#pragma once

#include <QSizePolicy>
#include <QWidget>

// A control that comes and goes without the layout around it moving.
inline void keepPlaceWhenHidden(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}
