#pragma once

#include "catalogue/ResultListing.h"

#include <QAbstractListModel>

// Shows a catalogue result listing in a list view: a line per row as its text, the record number
// it stands for under Qt::UserRole. The listing is replaced whole, never edited in place.
class ResultListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ResultListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const catalogue::ResultListing& listing() const { return m_listing; }
    void setListing(catalogue::ResultListing listing);
    void clear();

    // The record number of a row.
    qint64 key(int row) const { return m_listing.keys.at(row); }

private:
    catalogue::ResultListing m_listing;
};
