#include "catalogue/ResultListModel.h"

ResultListModel::ResultListModel(QObject* parent) : QAbstractListModel(parent) {}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_listing.size();
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_listing.lines.at(index.row());
    case Qt::UserRole:
        return m_listing.keys.at(index.row());
    default:
        return {};
    }
}

void ResultListModel::setListing(catalogue::ResultListing listing) {
    beginResetModel();
    m_listing = std::move(listing);
    endResetModel();
}

void ResultListModel::clear() {
    setListing({});
}
