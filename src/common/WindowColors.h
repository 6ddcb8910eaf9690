#pragma once

#include <QColor>
#include <QList>

class QWidget;

// Paints a window's background and that of each listed frame in one colour. A listed text box
// or list gets the colour as its base, so its field takes the colour and its text stays as it
// is.
void SetColors(QWidget* window, const QList<QWidget*>& frames, const QColor& colour);
