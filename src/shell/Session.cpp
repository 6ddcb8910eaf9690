#include "shell/Session.h"

#include "common/WindowColors.h"
#include "ui_Session.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int FixedRows = 2;
constexpr int Columns = 4;
const QColor FixedCellColour(214, 226, 232);

QTableWidgetItem* fixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(FixedCellColour);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// The header's format centres every column, the sessions' cells as well as the fixed ones.
QTableWidgetItem* cellItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

Session::Session(AppContext& app, Navigation& navigation, QWidget* parent)
    : QWidget(parent), m_app(app), m_navigation(navigation), ui(std::make_unique<Ui::Session>()) {
    ui->setupUi(this);
    connect(ui->MSFlexGrid1, &QTableWidget::cellClicked, this, &Session::MSFlexGrid1_Click);

    // Before the log is first read the table shows its header rows alone.
    ui->MSFlexGrid1->setRowCount(FixedRows);
    setHeader(QFontMetrics(font()));
    Form_Load();
}

Session::~Session() = default;

void Session::Form_Load() {
    SetColors(this, {}, QColor(229, 249, 255));
}

void Session::setHeader(const QFontMetrics& widthFont) {
    const QStringList header = {"Session", "Start of Session", "End of Session", "Session Length"};
    const QStringList units = {"Number", "Date & Time", "Date & Time", "Seconds"};
    for (int c = 0; c < Columns; ++c) {
        ui->MSFlexGrid1->setItem(0, c, fixedItem(header[c]));
        ui->MSFlexGrid1->setItem(1, c, fixedItem(units[c]));
    }
    const QString widths[Columns] = {"ZZZZZZ", "ZZZZZZZZZZZZZZZZZZ", "ZZZZZZZZZZZZZZZZZZ",
                                     "ZZZZZZZZZZZZZ"};
    // Each column is as wide as its sample text, plus the margins a cell keeps around its text.
    const int margins = 2 * (ui->MSFlexGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin,
                                                                   nullptr, ui->MSFlexGrid1) +
                             1);
    int total = 0;
    for (int c = 0; c < Columns; ++c) {
        ui->MSFlexGrid1->setColumnWidth(c, widthFont.horizontalAdvance(widths[c]) + margins);
        total += ui->MSFlexGrid1->columnWidth(c);
    }
    ui->MSFlexGrid1->setMinimumWidth(
        total + 2 * ui->MSFlexGrid1->frameWidth() +
        ui->MSFlexGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void Session::Fill(const QList<usagelog::SessionEntry>& entries, const QFontMetrics& widthFont) {
    const int n = entries.size();
    ui->MSFlexGrid1->clearContents();
    ui->MSFlexGrid1->setRowCount(n + 3);

    setHeader(widthFont);

    // Row r holds session n + 2 - r: the newest first.
    for (int r = FixedRows; r < n + FixedRows; ++r) {
        const QStringList cells = entries[n + 1 - r].cells();
        ui->MSFlexGrid1->setItem(r, 0, fixedItem(cells[0]));
        for (int c = 1; c < Columns; ++c)
            ui->MSFlexGrid1->setItem(r, c, cellItem(cells[c]));
    }
    // The last row stays empty; its first cell is fixed like the rest of the column.
    ui->MSFlexGrid1->setItem(n + FixedRows, 0, fixedItem(QString()));

    select(FixedRows, 1);
    ui->Label3->setAlignment(Qt::AlignCenter);
}

void Session::ShowTotal(const QString& text) {
    ui->Label3->setText(text);
}

void Session::select(int row, int fromColumn) {
    ui->MSFlexGrid1->clearSelection();
    ui->MSFlexGrid1->setCurrentCell(row, fromColumn, QItemSelectionModel::NoUpdate);
    ui->MSFlexGrid1->setRangeSelected(QTableWidgetSelectionRange(row, fromColumn, row, Columns - 1),
                                      true);
    QStringList cells;
    for (int c = 0; c < Columns; ++c) {
        const QTableWidgetItem* item = ui->MSFlexGrid1->item(row, c);
        cells.append(item ? item->text() : QString());
    }
    ui->Label2->setText(usagelog::summaryText(cells));
}

void Session::MSFlexGrid1_Click(int row, int column) {
    // The header rows are fixed: a click there selects nothing. The number column is fixed
    // too, so a click on a session's number selects that session's row from its first
    // selectable column.
    if (row < FixedRows || row >= ui->MSFlexGrid1->rowCount()) return;
    select(row, qMax(column, 1));
}
