#pragma once

#include "members/MemberStore.h"

#include <QAbstractListModel>
#include <QList>

// The member list as the window shows it: one line per member (ID, three blanks, name), each
// standing for its row's record number, given under Qt::UserRole. The lines are a value taken
// from the store as a whole; the window adds the line of a member it has just registered.
class MemberListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit MemberListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Shows these lines in place of the ones shown.
    void setLines(QList<MemberStore::ListLine> lines);
    // Adds a line after the last.
    void append(const MemberStore::ListLine& line);

    const QList<MemberStore::ListLine>& lines() const { return m_lines; }
    // The record number of that line; -1 when there is no such line.
    qint32 recordId(int row) const;

private:
    QList<MemberStore::ListLine> m_lines;
};
