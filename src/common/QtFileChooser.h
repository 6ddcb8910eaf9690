#pragma once

#include "common/FileChooser.h"

// FileChooser on QFileDialog, modal over the active window.
class QtFileChooser : public FileChooser {
public:
    std::optional<QString> chooseFile(const QString& initialFolder, const QString& filter) override;
};
