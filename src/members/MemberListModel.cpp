#include "members/MemberListModel.h"

int MemberListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant MemberListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_lines.size()) return {};
    const MemberStore::ListLine& line = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return line.text;
    case Qt::UserRole:
        return line.recordId;
    default:
        return {};
    }
}

void MemberListModel::setLines(QList<MemberStore::ListLine> lines) {
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void MemberListModel::append(const MemberStore::ListLine& line) {
    const int row = int(m_lines.size());
    beginInsertRows(QModelIndex(), row, row);
    m_lines.append(line);
    endInsertRows();
}

qint32 MemberListModel::recordId(int row) const {
    return row >= 0 && row < m_lines.size() ? m_lines.at(row).recordId : -1;
}
