#include "common/QtFileChooser.h"

#include <QApplication>
#include <QFileDialog>

std::optional<QString> QtFileChooser::chooseFile(const QString& initialFolder,
                                                 const QString& filter) {
    const QString chosen = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QStringLiteral("Open"), initialFolder, qtFileFilter(filter));
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}
