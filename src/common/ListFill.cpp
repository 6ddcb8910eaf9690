#include "common/ListFill.h"

#include <QListWidget>
#include <QSignalBlocker>

void appendLines(QListWidget* list, const QStringList& lines, const QVector<qint64>& keys) {
    const int first = list->count();
    list->addItems(lines);
    if (keys.isEmpty()) return;
    Q_ASSERT(keys.size() == lines.size());
    // The keys are no text of the list: nothing needs to hear of them one by one.
    const QSignalBlocker quiet(list->model());
    const int n = int(qMin(keys.size(), lines.size()));
    for (int i = 0; i < n; ++i)
        list->item(first + i)->setData(Qt::UserRole, keys[i]);
}
