#include "catalogue/NewEntry.h"

#include "catalogue/CatalogueSchema.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/EntryAppend.h"
#include "catalogue/EntryIds.h"
#include "catalogue/Presets.h"
#include "common/AppContext.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "common/Dates.h"
#include "common/LogCategories.h"
#include "common/LostConnectionNotice.h"
#include "common/MakerPanel.h"
#include "common/MessageService.h"
#include "common/Navigation.h"
#include "common/Pickers.h"
#include "common/SkipOnFailure.h"
#include "common/WaitCursor.h"
#include "common/WindowColors.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

constexpr int FirstYear = 1940;
constexpr int LastYear = 2039;
constexpr int PresetYear = 2004;

// Box order of the Enter key; after the last box the focus goes to the append button.
constexpr int EnterOrder[] = {0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15};

const char* const Captions[16] = {"Database ID",
                                  "Document ID",
                                  "ISBN/EAN Code",
                                  "Price Code",
                                  "",
                                  "",
                                  "",
                                  "Subject/Project",
                                  "Title Description",
                                  "Publisher",
                                  "Approx. Pages",
                                  "Author(s)",
                                  "Brief History",
                                  "Date Recorded",
                                  "Location",
                                  "Remarks"};

} // namespace

NewEntry::NewEntry(AppContext& app, Navigation& navigation, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_navigation(navigation) {
    buildWindow();
    Form_Load();
}

void NewEntry::buildWindow() {
    setObjectName("NewEntry");
    setWindowTitle("New Entries - Create Recordset to Append the Database");

    Back = menuBar()->addAction("&Back");
    Back->setObjectName("Back");
    Optionz = menuBar()->addAction("Reset&Options");
    Optionz->setObjectName("Optionz");
    About = menuBar()->addAction("&About");
    About->setObjectName("About");
    Help = menuBar()->addAction("&Help");
    Help->setObjectName("Help");
    connect(Back, &QAction::triggered, this, &NewEntry::Back_Click);
    connect(Optionz, &QAction::triggered, this, &NewEntry::Optionz_Click);
    connect(About, &QAction::triggered, this, &NewEntry::About_Click);

    Frame2 = new QWidget;
    Frame2->setObjectName("Frame2");
    Frame2->setAutoFillBackground(true);
    setCentralWidget(Frame2);

    Frame1 = new QGroupBox("DISPLAYING DOCUMENT DETAILS");
    Frame1->setObjectName("Frame1");
    for (int i = 0; i < 16; ++i) {
        Text1[i] = new QLineEdit;
        Text1[i]->setObjectName(QString("Text1_%1").arg(i));
        Text1[i]->setMaxLength(std::numeric_limits<int>::max()); // a long text is stored whole
        Text1[i]->installEventFilter(this);
        Label1[i] = new QLabel(Captions[i]);
        Label1[i]->setObjectName(QString("Label1_%1").arg(i));
        Label1[i]->setBuddy(Text1[i]);
    }
    Text1[0]->setReadOnly(true);
    Combo3 = new QComboBox;
    Combo3->setObjectName("Combo3");
    Combo4 = new QComboBox;
    Combo4->setObjectName("Combo4");
    Combo5 = new QComboBox;
    Combo5->setObjectName("Combo5");
    Combo6 = new QComboBox;
    Combo6->setObjectName("Combo6");
    auto* publishedLabel = new QLabel("Published in");
    publishedLabel->setObjectName("Label4");
    auto* classLabel = new QLabel("Document Class");
    classLabel->setObjectName("Label8");
    auto* typeLabel = new QLabel("Document Type");
    typeLabel->setObjectName("Label9");
    publishedLabel->setBuddy(Combo3);
    Combo4->setAccessibleName("Published in (year)");
    Combo4->setToolTip(Combo4->accessibleName());
    classLabel->setBuddy(Combo5);
    typeLabel->setBuddy(Combo6);

    // Two columns of caption and box that read in the Enter key's order (boxes 0 to 3 with the
    // pickers on the left, 7 to 13 on the right), then the two long texts across the frame. The
    // hidden boxes 4 to 6 stay out of sight.
    auto* grid = new QGridLayout(Frame1);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(7);
    auto put = [grid](int row, int col, QWidget* caption, QWidget* box) {
        grid->addWidget(caption, row, col * 2);
        grid->addWidget(box, row, col * 2 + 1);
    };
    put(0, 0, Label1[0], Text1[0]);
    put(1, 0, Label1[1], Text1[1]);
    put(2, 0, Label1[2], Text1[2]);
    put(3, 0, Label1[3], Text1[3]);
    // The pickers stay children of the frame, beside their caption, so that the caption labels
    // them for assistive technology.
    auto* publishedRow = new QHBoxLayout;
    publishedRow->setContentsMargins(0, 0, 0, 0);
    publishedRow->addWidget(Combo3, 3);
    publishedRow->addWidget(Combo4, 2);
    grid->addWidget(publishedLabel, 4, 0);
    grid->addLayout(publishedRow, 4, 1);
    put(5, 0, classLabel, Combo5);
    put(6, 0, typeLabel, Combo6);
    for (int i = 7; i <= 13; ++i)
        put(i - 7, 1, Label1[i], Text1[i]);
    for (int i : {14, 15}) {
        grid->addWidget(Label1[i], i - 7, 0);
        grid->addWidget(Text1[i], i - 7, 1, 1, 3);
    }
    for (int i : {4, 5, 6}) {
        Text1[i]->setParent(Frame1);
        Text1[i]->hide();
        Label1[i]->setParent(Frame1);
        Label1[i]->hide();
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, 220);
    grid->setColumnMinimumWidth(3, 220);

    // The count and the mode.
    Frame5 = new QGroupBox;
    Frame5->setObjectName("Frame5");
    auto* countBox = new QVBoxLayout(Frame5);
    Label3 = new QLabel("TOTAL RECORDS");
    Label3->setObjectName("Label3");
    Label3->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel("0");
    Label2->setTextFormat(Qt::PlainText);
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignCenter);
    QFont countFont = Label2->font();
    countFont.setPointSize(countFont.pointSize() + 8);
    countFont.setBold(true);
    Label2->setFont(countFont);
    Label5 = new QLabel("New Doc");
    Label5->setObjectName("Label5");
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setCursor(Qt::PointingHandCursor);
    QFont modeFont = Label5->font();
    modeFont.setBold(true);
    Label5->setFont(modeFont);
    Label5->setStyleSheet("color: #1f4e9a;");
    Label5->installEventFilter(this);
    countBox->addWidget(Label3);
    countBox->addWidget(Label2);
    countBox->addWidget(Label5);

    Frame9 = new QGroupBox;
    Frame9->setObjectName("Frame9");
    auto* actions = new QVBoxLayout(Frame9);
    Resetz = new QPushButton("&Reset");
    Resetz->setObjectName("Resetz");
    Updated = new QPushButton("Append this Record to &Database");
    Updated->setObjectName("Updated");
    for (QPushButton* button : {Resetz, Updated}) {
        // A focused button takes the Enter key as a click, as the Enter order ends on Updated.
        button->setAutoDefault(true);
        button->setMinimumHeight(30);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(Updated->text()) + 36);
        actions->addWidget(button);
    }
    connect(Resetz, &QPushButton::clicked, this, &NewEntry::Resetz_Click);
    connect(Updated, &QPushButton::clicked, this, &NewEntry::Updated_Click);

    // The maker's panel; its logo asks for the program information window.
    auto* makerPanel = new MakerPanel(m_app.services.shell);
    makerPanel->setObjectName("Frame3");
    Frame4 = makerPanel->logoFrame();
    Frame4->setObjectName("Frame4");
    connect(makerPanel, &MakerPanel::logoClicked, this, &NewEntry::About_Click);

    auto* side = new QVBoxLayout;
    side->addWidget(Frame5);
    side->addWidget(Frame9);
    side->addStretch(1);

    Frame6 = new QGroupBox;
    Frame6->setObjectName("Frame6");
    auto* noteRow = new QHBoxLayout(Frame6);
    Label7 =
        new QLabel("Important: Ensure 'dd/MM/yy' date format of your system for correct results.");
    Label7->setObjectName("Label7");
    Label7->setStyleSheet("color: #a03000;");
    noteRow->addWidget(Label7);

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame6);
    left->addStretch(1);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addLayout(left, 1);
    top->addLayout(side);
    auto* whole = new QVBoxLayout(Frame2);
    whole->setContentsMargins(12, 12, 12, 12);
    whole->setSpacing(10);
    whole->addLayout(top, 1);
    whole->addWidget(makerPanel);

    // Tab follows the frame down the left column, then the right, then the buttons.
    QList<QWidget*> tabOrder = {Text1[0], Text1[1], Text1[2], Text1[3],
                                Combo3,   Combo4,   Combo5,   Combo6};
    for (int i = 7; i <= 15; ++i)
        tabOrder << Text1[i];
    tabOrder << Resetz << Updated;
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void NewEntry::Form_Load() {
    skipOnFailure(lcCatalogue(), "matching the entry frame's colour", [this] {
        QPalette p = Frame2->palette();
        p.setColor(QPalette::Window, palette().color(QPalette::Window));
        Frame2->setPalette(p);
    });
    skipOnFailure(lcCatalogue(), "filling the month picker", [this] { Write_Months(); });
    skipOnFailure(lcCatalogue(), "filling the year picker", [this] { Write_Years(); });
    skipOnFailure(lcCatalogue(), "reading the presets", [this] { presets().Read_settings(); });
    skipOnFailure(lcCatalogue(), "filling in the presets", [this] { setDefaults(); });
    skipOnFailure(lcCatalogue(), "setting the colours", [this] { SetColors(); });
    skipOnFailure(lcCatalogue(), "catalogue schema upgrade",
                  [this] { catalogue::upgradeCatalogueSchema(m_app.LibConnection); });
    // Presets saved in their window fill the boxes again.
    connect(&presets(), &Presets::saved, this, &NewEntry::setDefaults);
    // A window made again after its close box shows the count at once, then follows it.
    ShowCount(m_app.state.catalogueCount());
    connect(&m_app.state, &LibraryState::catalogueCountChanged, Label2,
            [this](int count) { ShowCount(count); });
}

void NewEntry::Write_Months() {
    const QStringList names =
        m_app.MonthNames.isEmpty() ? dates::FillMonthNames() : m_app.MonthNames;
    pickers::fillMonths(Combo3, names, 1);
}

void NewEntry::Write_Years() {
    pickers::fillYears(Combo4, FirstYear, LastYear, PresetYear);
}

void NewEntry::SetColors() {
    ::SetColors(this, {Frame1, Frame2, Frame4, Frame5, Frame6, Frame9, Text1[0]}, BackColour);
}

void NewEntry::ShowCount(int count) {
    Label2->setText(QString::number(count));
}

void NewEntry::setDefaults() {
    const QStringList& v = m_app.PresetValues;
    Text1[3]->setText(v.value(0));
    Text1[1]->setText(v.value(1));
    Text1[2]->setText(v.value(2));
    for (int i = 7; i <= 10; ++i)
        Text1[i]->setText(v.value(i - 2));
    Text1[11]->setText(v.value(10));
    Text1[12]->setText(v.value(11));
    Text1[14]->setText(v.value(12));
    Text1[15]->setText(v.value(13));
    Text1[0]->setText(v.value(14));
    Text1[13]->setText(dates::shortDate(m_app.services.clock.today()));
    Combo5->clear();
    Combo5->addItems(m_app.DocumentClasses);
    Combo5->setCurrentIndex(Combo5->count() > 0 ? 0 : -1);
    Combo6->clear();
    Combo6->addItems(m_app.DocumentTypes);
    Combo6->setCurrentIndex(Combo6->count() > 0 ? 0 : -1);
}

void NewEntry::UnlockEntry() {
    for (int i = 1; i <= 15; ++i)
        Text1[i]->setReadOnly(false);
    Combo3->setEnabled(true);
    Combo4->setEnabled(true);
}

void NewEntry::CatchUpLastRecordNo() {
    // Another desk may have appended since this one last looked: its rows' numbers are spent.
    // A deletion never lowers the number.
    skipOnFailure(lcCatalogue(), "reading the last record number", [this] {
        const qint32 last = catalogue::CatalogueStore(m_app.LibConnection).lastRecordNo();
        if (last > m_app.state.lastRecordNo()) m_app.state.setLastRecordNo(last);
    });
}

void NewEntry::Resetz_Click() {
    UnlockEntry();
    setDefaults();
    CatchUpLastRecordNo();
    const qint64 serial = qint64(m_app.state.lastRecordNo()) + 1;
    Text1[0]->setText(entryids::databaseId(m_app.PresetValues.value(14), serial));
    Text1[1]->setText(entryids::documentId(serial, m_app.DocIdPrefix));
    Updated->setEnabled(true);
}

void NewEntry::Updated_Click() {
    WaitCursor wait;
    const MsgAnswer answer = m_app.services.messages.show(
        "You are going to append document details to the existing Database.\r\n"
        "Would you like to Continue?",
        MsgIcon::Question, MsgButtons::OKCancel);
    if (answer != MsgAnswer::OK) return;

    EntryRecord record;
    record.databaseId = Text1[0]->text();
    record.documentId = Text1[1]->text();
    record.docCode = Text1[2]->text();
    record.priceCode = Text1[3]->text();
    record.docClass = Combo5->currentText();
    record.docType = Combo6->currentText();
    record.subjectProj = Text1[7]->text();
    record.titleDescript = Text1[8]->text();
    record.publisher = Text1[9]->text();
    record.appPages = Text1[10]->text();
    record.authors = Text1[11]->text();
    record.history = Text1[12]->text();
    record.dateRecorded = Text1[13]->text();
    record.location = Text1[14]->text();
    record.remarks = Text1[15]->text();
    try {
        record.datePublished = pickers::dateOf(Combo3, Combo4);
        catalogue::CatalogueStore(m_app.LibConnection).append(record);
    } catch (const AppError& error) {
        wait.release();
        if (saidAsConnectionFailure(error, m_app.services.messages)) return;
        qCWarning(lcCatalogue).noquote()
            << "append refused: error" << error.number() << error.description();
        const auto message = entryappend::failureMessage(Text1[1]->text(), error);
        m_app.services.messages.show(message.text, message.icon, MsgButtons::OK);
        return;
    }

    // The captions that show the count follow it.
    m_app.state.setCatalogueCount(m_app.state.catalogueCount() + 1);
    m_app.state.setLastRecordNo(m_app.state.lastRecordNo() + 1);
    m_app.services.messages.show("Record appended to the Database.", MsgIcon::Information,
                                 MsgButtons::OK);
    Updated->setEnabled(false);
}

bool NewEntry::Text1_KeyDown(int index, int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    const int* const end = std::end(EnterOrder);
    const int* at = std::find(std::begin(EnterOrder), end, index);
    if (at == end) return false;
    if (at + 1 == end)
        Updated->setFocus(Qt::TabFocusReason);
    else
        Text1[*(at + 1)]->setFocus(Qt::TabFocusReason);
    return true;
}

void NewEntry::Label5_Click() {
    m_app.services.messages.show("Presently you are in 'Appending new Records' Mode\r\n"
                                 "Click 'Navigate' menu for Navigation/ Edit Mode.",
                                 MsgIcon::Information, MsgButtons::OK);
}

void NewEntry::Optionz_Click() {
    Presets& window = presets();
    // A presets window already open keeps what is being typed in it.
    if (!window.isVisible()) window.Read_settings();
    window.show();
    window.raise();
    window.activateWindow();
}

Presets& NewEntry::presets() {
    return static_cast<Presets&>(m_navigation.window(WindowId::Presets));
}

void NewEntry::Back_Click() {
    m_navigation.window(WindowId::Main).show();
    hide();
}

void NewEntry::About_Click() {
    m_navigation.window(WindowId::prginfo).show();
}

void NewEntry::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) CatchUpLastRecordNo();
    QMainWindow::showEvent(event);
}

void NewEntry::closeEvent(QCloseEvent* event) {
    m_navigation.window(WindowId::Main).show();
    event->accept();
    m_navigation.unload(WindowId::NewEntry);
}

bool NewEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (int i = 0; i < 16; ++i)
            if (watched == Text1[i]) return Text1_KeyDown(i, static_cast<QKeyEvent*>(event)->key());
    }
    if (watched == Label5 && event->type() == QEvent::MouseButtonRelease) {
        Label5_Click();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
