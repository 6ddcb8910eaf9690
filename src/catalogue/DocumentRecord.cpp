#include "catalogue/DocumentRecord.h"

#include "catalogue/CatalogueStore.h"
#include "db/TableDescription.h"

#include "common/AppError.h"
#include "common/Dates.h"
#include "common/LogCategories.h"
#include "common/SkipOnFailure.h"
#include "db/Recordset.h"

namespace {

const db::TableDescription& table() {
    return catalogue::CatalogueStore::table();
}

} // namespace

const QStringList& DocumentRecord::columnNames() {
    static const QStringList names = table().columnNames();
    return names;
}

// A member is used only where the table gives its column that type, so that the table stays the
// one description of the row.
QString* DocumentRecord::textAt(int position) {
    const QString* text = std::as_const(*this).textAt(position);
    if (!text || table().column(position).type != db::ColumnType::Text) return nullptr;
    return const_cast<QString*>(text);
}

QDate* DocumentRecord::dateAt(int position) {
    const QDate* date = std::as_const(*this).dateAt(position);
    if (!date || table().column(position).type != db::ColumnType::Date) return nullptr;
    return const_cast<QDate*>(date);
}

std::optional<DocumentRecord> DocumentRecord::read(db::Recordset& rs) {
    try {
        if (!rs.isOpen() || rs.eof() || rs.bof()) return std::nullopt;
    } catch (const AppError&) {
        return std::nullopt;
    }
    DocumentRecord r;
    // A value that cannot be read is left empty; the next one is still read.
    skipOnFailure(lcCatalogue(), "reading the record number",
                  [&] { r.key() = qint32(rs.integer(0)); });
    for (int i = 1; i < ColumnCount; ++i)
        if (QString* text = r.textAt(i))
            skipOnFailure(lcCatalogue(), "reading a text value", [&] { *text = rs.text(i); });
    for (int i = 1; i < ColumnCount; ++i)
        if (QDate* date = r.dateAt(i))
            skipOnFailure(lcCatalogue(), "reading a date value", [&] {
                // A missing date is no failure: it stays invalid.
                if (!rs.value(i).isNull()) *date = rs.date(i);
            });
    return r;
}

QString DocumentRecord::displayText(int position) const {
    if (position == 0) return QString::number(recordNo());
    if (const QString* text = textAt(position)) return *text;
    if (const QDate* date = dateAt(position))
        return date->isValid() ? dates::shortDate(*date) : QString();
    return QString();
}
