#pragma once

#include <QStringList>

class QWidget;

// What a screen reader or a test robot can name in a window.
namespace accessibility {

// The accessible name of a control, as the desktop's accessibility interface reads it.
QString nameOf(QWidget* control);

// The enabled controls under root that a user acts on (text boxes, drop-down lists, lists,
// buttons, picture buttons, pickers) and that assistive technology cannot name by their own
// caption: no name at all, or only the title of the group they stand in. Controls hidden in
// themselves are left out (the window does not show them in this state). Each as
// "objectName (class)".
QStringList unnamedControls(QWidget* root);

} // namespace accessibility
