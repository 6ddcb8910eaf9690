#pragma once

#include <QStringList>
#include <QVector>

class QListWidget;

// Lists lines in a list box in one go, after the lines it held, each line carrying its row's
// key under Qt::UserRole when keys are given (one per line). A long list is inserted at once
// instead of line by line, and the keys, which are never shown, are set without a change notice
// for each line.
void appendLines(QListWidget* list, const QStringList& lines, const QVector<qint64>& keys = {});
