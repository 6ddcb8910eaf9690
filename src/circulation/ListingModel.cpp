#include "circulation/ListingModel.h"

void ListingModel::setListing(circulation::Listing listing) {
    beginResetModel();
    m_listing = std::move(listing);
    endResetModel();
}

int ListingModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_listing.lines.size());
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return m_listing.lines.at(row);
    case Qt::UserRole:
        return row < m_listing.keys.size() ? QVariant(m_listing.keys.at(row)) : QVariant();
    default:
        return {};
    }
}
