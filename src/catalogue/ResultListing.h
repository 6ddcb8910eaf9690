#pragma once

#include "catalogue/CatalogueStore.h"

#include <QList>
#include <QStringList>
#include <QVector>

namespace catalogue {

// The catalogue's result list as a value: the lines shown, one per hit, and the record number
// each line stands for, at the same position.
struct ResultListing {
    QStringList lines;
    QVector<qint64> keys;

    int size() const { return int(lines.size()); }
    bool isEmpty() const { return lines.isEmpty(); }
};

// The lines of a search's hits, in the order found: the Document ID (word search) or the
// published date as "yyyy/mm/dd" (date search, blank when missing), two blanks, the title.
ResultListing resultListing(const QList<SearchHit>& hits, bool dateLines);

} // namespace catalogue
