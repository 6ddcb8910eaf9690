#pragma once

#include <QObject>

// The program-wide counts of one run. Whatever changes a count sets it here; the captions that
// show a count connect to the change signal, so no window updates another's caption by hand.
// A signal is sent only when the value changes.
class LibraryState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    int catalogueCount() const { return m_catalogueCount; } // rows of Libenm
    int lastRecordNo() const { return m_lastRecordNo; }     // Record_No of its last row
    int memberCount() const { return m_memberCount; }       // rows of RegdUsers
    int lastRecordID() const { return m_lastRecordID; }     // Record_ID of its last row

    void setCatalogueCount(int count);
    void setLastRecordNo(int recordNo);
    void setMemberCount(int count);
    void setLastRecordID(int recordId);

signals:
    void catalogueCountChanged(int count);
    void lastRecordNoChanged(int recordNo);
    void memberCountChanged(int count);
    void lastRecordIDChanged(int recordId);

private:
    int m_catalogueCount = 0;
    int m_lastRecordNo = 0;
    int m_memberCount = 0;
    int m_lastRecordID = 0;
};
