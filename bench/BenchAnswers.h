#pragma once

// The answers the benchmarks compare, one fingerprint per kind of value the stores give, written
// once for every benchmark (file and server alike).
#include "BenchSupport.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/DocumentRecord.h"
#include "members/MemberRecord.h"
#include "members/MemberStore.h"
#include "reports/ReportStore.h"

#include <optional>

namespace bench {

// A catalogue row as DocumentRecord::read gives it, from a row of the whole select list read by
// a baseline: the key, then each column's text or date as the table's types say.
template <typename Text, typename Date>
DocumentRecord recordFrom(qint32 key, const Text& text, const Date& date) {
    DocumentRecord r;
    r.Record_No = key;
    for (int c = 1; c < DocumentRecord::ColumnCount; ++c) {
        if (QString* t = r.textAt(c))
            *t = text(c);
        else if (QDate* d = r.dateAt(c))
            *d = date(c);
    }
    return r;
}

inline QByteArray answerOf(const std::optional<DocumentRecord>& row) {
    Answer a;
    if (row) {
        for (int i = 0; i < DocumentRecord::ColumnCount; ++i)
            a << row->displayText(i);
        a.endRow();
    }
    return a.result();
}

inline QByteArray answerOf(const QList<catalogue::SearchHit>& hits) {
    Answer a;
    for (const catalogue::SearchHit& h : hits) {
        a << h.recordNo << h.documentId << h.published << h.title;
        a.endRow();
    }
    return a.result();
}

inline QByteArray answerOf(qint64 n) {
    Answer a;
    a << n;
    a.endRow();
    return a.result();
}

inline QByteArray answerOf(const QList<MemberStore::ListLine>& lines) {
    Answer a;
    for (const auto& l : lines) {
        a << qint64(l.recordId) << l.text;
        a.endRow();
    }
    return a.result();
}

inline QByteArray answerOf(const std::optional<MemberRecord>& r) {
    Answer a;
    if (r) {
        a << qint64(r->Record_ID) << r->User_ID << r->User_Name << r->User_Address
          << r->User_RegDate;
        a.endRow();
    }
    return a.result();
}

inline QByteArray answerOf(const QVector<reports::Member>& list) {
    Answer a;
    for (const reports::Member& m : list) {
        a << m.id << m.name << m.address;
        a.endRow();
    }
    return a.result();
}

inline QByteArray answerOf(const QList<reports::LoanRow>& rows) {
    Answer a;
    for (const reports::LoanRow& r : rows) {
        a << r.docId << r.issued << qint64(r.out) << r.title;
        a.endRow();
    }
    return a.result();
}

// For operations that leave their answers in two values, one per side: what gives such an
// operation the fingerprints of both (the values are read after the operation's first round).
template <typename T> auto answersFrom(const T& layer, const T& baseline) {
    return [&layer, &baseline](Operation op) {
        op.layerAnswer = [&layer] { return answerOf(layer); };
        op.capiAnswer = [&baseline] { return answerOf(baseline); };
        return op;
    };
}

} // namespace bench
