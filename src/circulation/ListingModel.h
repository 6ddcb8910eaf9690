#pragma once

#include "circulation/Listing.h"

#include <QAbstractListModel>

// The issue desk's list shows the listing it holds: each line as the row's text, its key (when
// the listing has keys) under Qt::UserRole.
class ListingModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    const circulation::Listing& listing() const { return m_listing; }
    // The list changes once, for the whole listing.
    void setListing(circulation::Listing listing);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    circulation::Listing m_listing;
};
