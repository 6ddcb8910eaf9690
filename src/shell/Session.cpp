#include "shell/Session.h"

#include "common/WindowColors.h"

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
    : QWidget(parent), m_app(app), m_navigation(navigation) {
    setObjectName("Session");
    setWindowTitle("Quirelle Popularity Count - Tarvonix");
    setWindowIcon(QIcon(":/shell/info.svg"));

    Label1 = new QLabel("Logged Sessions of Quirelle", this);
    Label1->setObjectName("Label1");
    QFont title = Label1->font();
    title.setPointSize(14);
    title.setBold(true);
    Label1->setFont(title);
    Label1->setAlignment(Qt::AlignCenter);

    MSFlexGrid1 = new QTableWidget(this);
    MSFlexGrid1->setObjectName("MSFlexGrid1");
    MSFlexGrid1->setAccessibleName(Label1->text()); // the table is named by its title
    MSFlexGrid1->setColumnCount(Columns);
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection follows MSFlexGrid1_Click alone: one row, from the clicked column on.
    MSFlexGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    MSFlexGrid1->setWordWrap(false);
    MSFlexGrid1->setTextElideMode(Qt::ElideNone); // a cell clips its text, as the log lays it out
    MSFlexGrid1->setMinimumHeight(260);
    // Focus comes with a click, so an unread table shows no current cell among its headers.
    MSFlexGrid1->setFocusPolicy(Qt::ClickFocus);
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, &Session::MSFlexGrid1_Click);

    Label4 = new QLabel("Selected...", this);
    Label4->setObjectName("Label4");
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    // The log's lines as they stand in the file, which may have been edited by hand.
    Label2->setTextFormat(Qt::PlainText);
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label3 = new QLabel("TOTAL TIME", this);
    Label3->setObjectName("Label3");
    Label3->setTextFormat(Qt::PlainText);
    Label3->setFont(bold);
    Label3->setFrameShape(QFrame::StyledPanel);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setMinimumHeight(28);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(Label1);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(Label4);
    layout->addWidget(Label2);
    layout->addWidget(Label3);

    // Before the log is first read the table shows its header rows alone.
    MSFlexGrid1->setRowCount(FixedRows);
    setHeader(QFontMetrics(font()));
    Form_Load();
}

void Session::Form_Load() {
    SetColors(this, {}, QColor(229, 249, 255));
}

void Session::setHeader(const QFontMetrics& widthFont) {
    const QStringList header = {"Session", "Start of Session", "End of Session", "Session Length"};
    const QStringList units = {"Number", "Date & Time", "Date & Time", "Seconds"};
    for (int c = 0; c < Columns; ++c) {
        MSFlexGrid1->setItem(0, c, fixedItem(header[c]));
        MSFlexGrid1->setItem(1, c, fixedItem(units[c]));
    }
    const QString widths[Columns] = {"ZZZZZZ", "ZZZZZZZZZZZZZZZZZZ", "ZZZZZZZZZZZZZZZZZZ",
                                     "ZZZZZZZZZZZZZ"};
    // Each column is as wide as its sample text, plus the margins a cell keeps around its text.
    const int margins =
        2 *
        (MSFlexGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, MSFlexGrid1) + 1);
    int total = 0;
    for (int c = 0; c < Columns; ++c) {
        MSFlexGrid1->setColumnWidth(c, widthFont.horizontalAdvance(widths[c]) + margins);
        total += MSFlexGrid1->columnWidth(c);
    }
    MSFlexGrid1->setMinimumWidth(total + 2 * MSFlexGrid1->frameWidth() +
                                 MSFlexGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void Session::Fill(const QList<usagelog::SessionEntry>& entries, const QFontMetrics& widthFont) {
    const int n = entries.size();
    MSFlexGrid1->clearContents();
    MSFlexGrid1->setRowCount(n + 3);

    setHeader(widthFont);

    // Row r holds session n + 2 - r: the newest first.
    for (int r = FixedRows; r < n + FixedRows; ++r) {
        const QStringList cells = entries[n + 1 - r].cells();
        MSFlexGrid1->setItem(r, 0, fixedItem(cells[0]));
        for (int c = 1; c < Columns; ++c)
            MSFlexGrid1->setItem(r, c, cellItem(cells[c]));
    }
    // The last row stays empty; its first cell is fixed like the rest of the column.
    MSFlexGrid1->setItem(n + FixedRows, 0, fixedItem(QString()));

    select(FixedRows, 1);
    Label3->setAlignment(Qt::AlignCenter);
}

void Session::ShowTotal(const QString& text) {
    Label3->setText(text);
}

void Session::select(int row, int fromColumn) {
    MSFlexGrid1->clearSelection();
    MSFlexGrid1->setCurrentCell(row, fromColumn, QItemSelectionModel::NoUpdate);
    MSFlexGrid1->setRangeSelected(QTableWidgetSelectionRange(row, fromColumn, row, Columns - 1),
                                  true);
    QStringList cells;
    for (int c = 0; c < Columns; ++c) {
        const QTableWidgetItem* item = MSFlexGrid1->item(row, c);
        cells.append(item ? item->text() : QString());
    }
    Label2->setText(usagelog::summaryText(cells));
}

void Session::MSFlexGrid1_Click(int row, int column) {
    // The header rows are fixed: a click there selects nothing. The number column is fixed
    // too, so a click on a session's number selects that session's row from its first
    // selectable column.
    if (row < FixedRows || row >= MSFlexGrid1->rowCount()) return;
    select(row, qMax(column, 1));
}
