#include "reports/frmReport.h"

#include "common/AppConfig.h"
#include "common/AppContext.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/Dates.h"
#include "common/ExitService.h"
#include "common/LockWaitCursor.h"
#include "common/LogCategories.h"
#include "common/LostConnectionNotice.h"
#include "common/MakerPanel.h"
#include "common/MessageService.h"
#include "common/OneLineValidator.h"
#include "common/Pickers.h"
#include "common/ShellService.h"
#include "common/SkipOnFailure.h"
#include "common/TextFiles.h"
#include "common/WaitCursor.h"
#include "reports/HeaderFile.h"
#include "reports/ReportDates.h"
#include "reports/ReportLetter.h"
#include "reports/ReportsInfo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStringListModel>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <limits>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QColor LetterBlue(0, 0, 192);
const QColor Paper(Qt::white);
const QColor PanelTint(229, 241, 255);
constexpr int MemberListCharacters = 24; // what the member list's width is made for

// What each letter text is, for screen readers (the boxes have no caption of their own).
const char* const TextRoles[reports::headers::TextCount] = {
    "Organisation name",   "Subtitle",   "Postal address",  "Phone line", "E-mail line",
    "Reference number",    "Date line",  "Subject heading", "Closing",    "Signatory's title",
    "Signatory's address", "Salutation", "Body paragraph"};

// The texts the boxes hold until Headers.txt has been read.
const char* const Placeholders[reports::headers::TextCount] = {
    "Name of the Organisation",
    "Subtitle of the Organisation",
    "Postal Address of the Organisation",
    "Phone: ",
    "Email: ",
    "Ref. No.: ",
    "Dated: 15th January 1950",
    "REPORT ON DOCUMENT/S WITH MEMBER",
    "Yours truly,",
    "Library Incharge",
    "Address of the Signatory",
    "Dear Sir/ Madam,",
    "Body of the letter: the documents issued against the member's name are listed below."};

const char* const WebPageMessage =
    "More products of Tarvonix Software, with their news and support, are on the maker's web "
    "page:\r\n\r\nhttps://tarvonix.example/";

void colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

QLineEdit* letterBox(QWidget* parent, Qt::Alignment align, bool bold = false, int grow = 0) {
    auto* box = new QLineEdit(parent);
    box->setFrame(false);
    box->setAlignment(align);
    colour(box, QPalette::Text, LetterBlue);
    colour(box, QPalette::Base, Paper);
    QFont f = box->font();
    f.setBold(bold);
    if (grow) f.setPointSizeF(f.pointSizeF() + grow);
    box->setFont(f);
    // Each text is one line of Headers.txt, kept whole however long.
    OneLineValidator::keep(box);
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

QLabel* plain(const QString& text, QWidget* parent, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QFrame* rule(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

frmReport::frmReport(AppContext& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Quirelle Reports Setup"));
    setWindowIcon(QIcon(MakerPanel::logoPixmap(64)));
    buildControls();
}

frmReport::~frmReport() = default;

// ---------------------------------------------------------------------------------------------
// Controls

void frmReport::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Body"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(12);
    auto* left = new QVBoxLayout;
    Label5 = plain(QStringLiteral("YOU CAN CHANGE THE BLUE CONTENTS FROM HERE"), central,
                   QStringLiteral("Label5"));
    QFont hint = Label5->font();
    hint.setBold(true);
    Label5->setFont(hint);
    colour(Label5, QPalette::WindowText, LetterBlue);
    left->addWidget(Label5);
    left->addWidget(buildLetter(), 1);
    row->addLayout(left, 1);
    row->addWidget(buildCriteria(), 0);
    setCentralWidget(central);
    // Until a period is accepted there is no letter to create, view or save.
    Create->setEnabled(false);
    RptView->setEnabled(false);
    SaveReport->setEnabled(false);
    colour(central, QPalette::Window, PanelTint);
    central->setAutoFillBackground(true);
    buildStatusBar();

    // Keyboard order: the letter top to bottom, then the criteria and the buttons.
    QList<QWidget*> order;
    for (int i = 0; i <= 7; ++i)
        order << Text1[i];
    order << Text1[11] << Text1_12 << Text1[8] << Text1[9] << Text1[10];
    order << Combo5 << Combo6 << Combo1 << Combo2 << Combo7 << Combo3 << Combo4 << Refresh << Create
          << RptView << SaveReport << SVFolder << SetDefault << HelpSample << Image6 << Products
          << Backz;
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));
    resize(1000, 700);
}

QWidget* frmReport::buildLetter() {
    auto* paper = new QFrame;
    paper->setObjectName(QStringLiteral("LetterZone"));
    paper->setFrameShape(QFrame::Box);
    paper->setAutoFillBackground(true);
    colour(paper, QPalette::Window, Paper);
    auto* v = new QVBoxLayout(paper);
    v->setContentsMargins(28, 16, 28, 16);
    v->setSpacing(2);

    for (int i = 0; i < 12; ++i) {
        const Qt::Alignment centre = Qt::AlignHCenter;
        switch (i) {
        case 0:
            Text1[i] = letterBox(paper, centre, true, 5);
            break;
        case 1:
            Text1[i] = letterBox(paper, centre, true, 1);
            break;
        case 2:
            Text1[i] = letterBox(paper, centre);
            break;
        case 4:
        case 6:
            Text1[i] = letterBox(paper, Qt::AlignRight);
            break;
        case 7:
            Text1[i] = letterBox(paper, centre, true, 1);
            break;
        default:
            Text1[i] = letterBox(paper, Qt::AlignLeft);
            break;
        }
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setAccessibleName(QString::fromLatin1(TextRoles[i]));
        Text1[i]->setText(QString::fromLatin1(Placeholders[i]));
    }
    Text1_12 = new QPlainTextEdit(paper);
    Text1_12->setObjectName(QStringLiteral("Text1_12"));
    Text1_12->setAccessibleName(QString::fromLatin1(TextRoles[12]));
    Text1_12->setFrameShape(QFrame::NoFrame);
    Text1_12->setTabChangesFocus(true);
    Text1_12->setPlainText(QString::fromLatin1(Placeholders[12]));
    colour(Text1_12, QPalette::Text, LetterBlue);
    colour(Text1_12, QPalette::Base, Paper);
    Text1_12->setFixedHeight(Text1_12->fontMetrics().lineSpacing() * 5 + 12);

    v->addWidget(Text1[0]);
    v->addWidget(Text1[1]);
    v->addWidget(Text1[2]);
    auto* contact = new QHBoxLayout;
    contact->addWidget(Text1[3], 1);
    contact->addWidget(Text1[4], 1);
    v->addLayout(contact);
    v->addWidget(rule(paper));
    v->addSpacing(6);
    auto* reference = new QHBoxLayout;
    reference->addWidget(Text1[5], 1);
    reference->addWidget(Text1[6], 1);
    v->addLayout(reference);
    v->addSpacing(6);
    v->addWidget(Text1[7]);
    v->addSpacing(8);

    Label1 = plain(QStringLiteral("To,"), paper, QStringLiteral("Label1"));
    Label2 = plain(QString(), paper, QStringLiteral("Label2"));
    Label3 = plain(QString(), paper, QStringLiteral("Label3"));
    Label7 = plain(QStringLiteral("Sub.: Documents issued between dd/mm/yy AND dd/mm/yy"), paper,
                   QStringLiteral("Label7"));
    Label2->setAccessibleDescription(QStringLiteral("Member"));
    Label3->setAccessibleDescription(QStringLiteral("Member's address"));
    Label7->setAccessibleDescription(QStringLiteral("Subject line"));
    QFont bold = Label7->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label7->setFont(bold);
    for (QLabel* l : {Label1, Label2, Label3, Label7}) {
        l->setTextFormat(Qt::PlainText); // a member's name and address shown as typed
        colour(l, QPalette::WindowText, Qt::black);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    v->addWidget(Label1);
    v->addWidget(Label2);
    v->addWidget(Label3);
    v->addSpacing(8);
    v->addWidget(Label7);
    v->addSpacing(8);
    v->addWidget(Text1[11]);
    v->addWidget(Text1_12);

    auto* table = plain(QStringLiteral("S.N.    Issued_on    Days_passed    Book_ID    Book Name/ "
                                       "Subject\n(the documents still out are listed here)"),
                        paper, QStringLiteral("TableSample"));
    colour(table, QPalette::WindowText, QColor(110, 110, 110));
    v->addWidget(rule(paper));
    v->addWidget(table);
    v->addWidget(rule(paper));
    v->addSpacing(8);
    v->addWidget(Text1[8]);
    v->addSpacing(36); // room for the signature, as in the letter
    v->addWidget(Text1[9]);
    v->addWidget(Text1[10]);
    v->addStretch(1);
    return paper;
}

QWidget* frmReport::buildCriteria() {
    auto* side = new QWidget;
    side->setObjectName(QStringLiteral("CriteriaSide"));
    side->setFixedWidth(300);
    auto* v = new QVBoxLayout(side);
    v->setContentsMargins(0, 0, 0, 0);

    Frame2 = new QGroupBox(QStringLiteral("Set Report Criteria"), side);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setAccessibleName(Frame2->title());
    auto* criteria = new QVBoxLayout(Frame2);
    auto* Label8 = plain(QStringLiteral("Select Library Member"), Frame2, QStringLiteral("Label8"));
    Combo5 = new QComboBox(Frame2);
    Combo5->setObjectName(QStringLiteral("Combo5"));
    Combo5->setMaxVisibleItems(20);
    // Sized by a fixed number of characters: measuring every member's name for the width
    // would slow the window's opening on a large library.
    Combo5->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo5->setMinimumContentsLength(MemberListCharacters);
    Label8->setBuddy(Combo5);
    Combo5->setAccessibleName(Label8->text());
    criteria->addWidget(Label8);
    criteria->addWidget(Combo5);

    Frame1 = new QGroupBox(QStringLiteral("Between"), Frame2);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setAccessibleName(Frame1->title());
    auto* dates = new QGridLayout(Frame1);
    const auto picker = [this](const char* name, const QString& role) {
        auto* c = new QComboBox(Frame1);
        c->setObjectName(QString::fromLatin1(name));
        c->setAccessibleName(role);
        connect(c, &QComboBox::currentIndexChanged, this, &frmReport::DatePicker_Click);
        return c;
    };
    Combo6 = picker("Combo6", QStringLiteral("From day"));
    Combo1 = picker("Combo1", QStringLiteral("From month"));
    Combo2 = picker("Combo2", QStringLiteral("From year"));
    Combo7 = picker("Combo7", QStringLiteral("To day"));
    Combo3 = picker("Combo3", QStringLiteral("To month"));
    Combo4 = picker("Combo4", QStringLiteral("To year"));
    auto* Label4 = plain(QStringLiteral("AND"), Frame1, QStringLiteral("Label4"));
    dates->addWidget(Combo6, 0, 0);
    dates->addWidget(Combo1, 0, 1);
    dates->addWidget(Combo2, 0, 2);
    dates->addWidget(Label4, 1, 0, 1, 3, Qt::AlignHCenter);
    dates->addWidget(Combo7, 2, 0);
    dates->addWidget(Combo3, 2, 1);
    dates->addWidget(Combo4, 2, 2);
    dates->setColumnStretch(1, 1);
    criteria->addWidget(Frame1);

    const auto button = [this](const char* name, const QString& caption, void (frmReport::*slot)(),
                               QWidget* parent) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    Refresh = button("Refresh", QStringLiteral("OK"), &frmReport::Refresh_Click, Frame2);
    Refresh->setToolTip(QStringLiteral("Accept the member and the period"));
    criteria->addWidget(Refresh);
    v->addWidget(Frame2);

    auto* actions = new QGridLayout;
    Create = button("Create", QStringLiteral("Create Report"), &frmReport::Create_Click, side);
    RptView = button("RptView", QStringLiteral("View Report"), &frmReport::RptView_Click, side);
    SaveReport =
        button("SaveReport", QStringLiteral("Save Report"), &frmReport::SaveReport_Click, side);
    SVFolder = button("SVFolder", QStringLiteral("F"), &frmReport::SVFolder_Click, side);
    SVFolder->setToolTip(QStringLiteral("Open the folder of the saved reports"));
    SVFolder->setAccessibleDescription(SVFolder->toolTip());
    SVFolder->setFixedWidth(36);
    SetDefault = button("SetDefault", QStringLiteral("Set Default Texts"),
                        &frmReport::SetDefault_Click, side);
    SetDefault->setToolTip(QStringLiteral("Keep the blue texts for the next reports"));
    HelpSample = button("HelpSample", QStringLiteral("Sample"), &frmReport::HelpSample_Click, side);
    HelpSample->setToolTip(QStringLiteral("Fill the blue texts with an example"));
    Backz = button("Backz", QStringLiteral("Back Main"), &frmReport::Backz_Click, side);
    Products = button("Products", QStringLiteral(" PRODUCTS "), &frmReport::Products_Click, side);
    actions->addWidget(Create, 0, 0, 1, 2);
    actions->addWidget(RptView, 1, 0);
    actions->addWidget(SaveReport, 1, 1);
    actions->addWidget(SVFolder, 1, 2);
    actions->addWidget(SetDefault, 2, 0);
    actions->addWidget(HelpSample, 2, 1, 1, 2);
    v->addSpacing(8);
    v->addLayout(actions);
    v->addStretch(1);

    Image6 = new QToolButton(side);
    Image6->setObjectName(QStringLiteral("Image6"));
    Image6->setIcon(QIcon(MakerPanel::logoPixmap(72)));
    Image6->setIconSize(QSize(72, 72));
    Image6->setAutoRaise(true);
    Image6->setCursor(Qt::PointingHandCursor);
    Image6->setToolTip(QStringLiteral("Tarvonix Software on the web"));
    Image6->setAccessibleName(Image6->toolTip());
    connect(Image6, &QToolButton::clicked, this, &frmReport::Image6_Click);
    auto* leave = new QHBoxLayout;
    leave->addWidget(Image6);
    auto* leaveButtons = new QVBoxLayout;
    leaveButtons->addWidget(Products);
    leaveButtons->addWidget(Backz);
    leave->addLayout(leaveButtons, 1);
    v->addLayout(leave);

    connect(Combo5, &QComboBox::currentIndexChanged, this, &frmReport::Combo5_Click);
    return side;
}

void frmReport::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    const QString texts[4] = {
        QStringLiteral("Set Report Contents by Changing Editable Blue Texts in White Zone"),
        QStringLiteral("Tarvonix Software"), QString(), QString()};
    for (int i = 0; i < 4; ++i) {
        Panel[i] = new QLabel(texts[i], bar);
        Panel[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        Panel[i]->setFrameShape(QFrame::StyledPanel);
        Panel[i]->setFrameShadow(QFrame::Sunken);
        Panel[i]->setContentsMargins(4, 0, 4, 0);
        if (i == 0)
            bar->addWidget(Panel[i], 1);
        else
            bar->addPermanentWidget(Panel[i]);
    }
    Panel[2]->setAccessibleDescription(QStringLiteral("Today"));
    Panel[3]->setAccessibleDescription(QStringLiteral("Time"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmReport::Timer1_Timer);
    Timer1->start();
    Timer1_Timer();
}

void frmReport::Timer1_Timer() {
    const QDateTime now = m_app.services.clock.now();
    Panel[2]->setText(dates::shortDate(now.date()));
    Panel[3]->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

void frmReport::setText(int i, const QString& value) {
    if (i == reports::headers::BodyText)
        Text1_12->setPlainText(value);
    else
        Text1[i]->setText(value);
}

QString frmReport::text(int i) const {
    if (i != reports::headers::BodyText) return Text1[i]->text();
    // The body exactly as typed: plain-text conversion would turn its no-break spaces into
    // blanks. Its paragraphs and line breaks become line breaks.
    QString body = Text1_12->document()->toRawText();
    body.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return body;
}

QStringList frmReport::texts() const {
    QStringList all;
    for (int i = 0; i < reports::headers::TextCount; ++i)
        all << text(i);
    return all;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void frmReport::ShowFirstMember() {
    if (Combo5->currentIndex() >= 0) showMember(Combo5->currentIndex());
}

void frmReport::useFolders(const QString& dataFolder, const QString& reportsFolder) {
    m_dataFolder = dataFolder;
    m_reportsFolder = reportsFolder;
}

void frmReport::ReadMonths() {
    MonthNames = dates::FillMonthNames();
}

void frmReport::WriteDates() {
    pickers::fillDays(Combo6, 1);
    pickers::fillDays(Combo7, m_app.services.clock.today().day());
}

void frmReport::Write_Months() {
    pickers::fillMonths(Combo1, MonthNames, 1);
    pickers::fillMonths(Combo3, MonthNames, m_app.services.clock.today().month());
}

void frmReport::Write_Years() {
    pickers::fillYears(Combo2, 1980, 2079, 2004);
    pickers::fillYears(Combo4, 1980, 2079, m_app.services.clock.today().year());
}

void frmReport::ConnectDatabase() {
    // Both programs use the one connection string, kept in the main program's settings.
    const AppConfig mainProgram(m_app.services.settings, QStringLiteral("Quirelle"));
    m_connection.setConnectionString(mainProgram.connectionString());
    showWaitCursorDuringLockWaits(m_connection);
    sayLostConnectionOnce(m_connection, m_app.services.messages);
    m_connection.open();
}

void frmReport::LoadMembers() {
    m_members = reports::ReportStore(m_connection).members();
    const QStringList names = reports::memberLines(m_members);
    {
        const QSignalBlocker quiet(Combo5);
        Combo5->setModel(new QStringListModel(names, Combo5)); // the earlier list goes with it
        Combo5->setCurrentIndex(names.isEmpty() ? -1 : 0);
    }
    if (names.isEmpty())
        m_app.services.messages.show(
            QStringLiteral("No Library Member found in your database file"), MsgIcon::Critical,
            MsgButtons::OK);
}

void frmReport::showMember(int index) {
    if (index < 0 || index >= m_members.size()) return;
    Label2->setText(Combo5->itemText(index) + QStringLiteral(" (") + m_members.at(index).id + u')');
    Label3->setText(m_members.at(index).address);
}

QString frmReport::currentMemberId() const {
    const int i = Combo5->currentIndex();
    return i >= 0 && i < m_members.size() ? m_members.at(i).id : QString();
}

// ---------------------------------------------------------------------------------------------
// Letter texts

void frmReport::ReadHeaders() {
    using namespace reports::headers;
    const QString file = path(m_app.applicationFolder);
    const QDate today = m_app.services.clock.today();
    const Contents contents = read(file);
    switch (contents.outcome) {
    case Outcome::Complete:
        for (int i = 0; i < TextCount; ++i)
            setText(i, contents.lines.at(i));
        setText(DateLine, reports::datedLine(today, reports::DateLineForm::Comma));
        break;
    case Outcome::Missing: {
        const QStringList texts = defaults(today);
        for (int i = 0; i < TextCount; ++i)
            setText(i, texts.at(i));
        skipOnFailure(lcReports(), "Writing the default letter texts", [&] { write(file, texts); });
        break;
    }
    case Outcome::Short:
        for (int i = 0; i < contents.lines.size(); ++i)
            setText(i, contents.lines.at(i));
        QFile::remove(file);
        m_app.services.messages.show(QStringLiteral("Corrupted Header File. Run the program again "
                                                    "to create a new Header File."),
                                     MsgIcon::Critical, MsgButtons::OK);
        break;
    case Outcome::Refused: {
        // Left as it is: only Set Default Texts writes over it.
        const QStringList texts = defaults(today);
        for (int i = 0; i < TextCount; ++i)
            setText(i, texts.at(i));
        qCWarning(lcReports).noquote()
            << "The letter texts were not read from" << file << "(" + contents.reason + "):"
            << "the default texts are shown, and the file is left as it is.";
        break;
    }
    case Outcome::Failed:
        qCWarning(lcReports).noquote()
            << "The letter texts could not be read from" << file << "(" + contents.reason + ")";
        break;
    }
}

void frmReport::WriteHeaders() {
    const QString file = reports::headers::path(m_app.applicationFolder);
    bool whole = true;
    const bool written = skipOnFailure(lcReports(), "Saving the letter texts",
                                       [&] { whole = reports::headers::write(file, texts()); });
    if (written && !whole)
        m_app.services.messages.show(textfiles::lostCharactersMessage(file), MsgIcon::Exclamation,
                                     MsgButtons::OK);
    if (written)
        m_app.services.messages.show(
            QStringLiteral("Default Headers/ Texts in BLUE are saved successfully."),
            MsgIcon::Information, MsgButtons::OK);
}

void frmReport::SetDefault_Click() {
    WriteHeaders();
}

void frmReport::HelpSample_Click() {
    const QStringList sample = reports::headers::sample(m_app.services.clock.today());
    for (int i = 0; i < sample.size(); ++i)
        setText(i, sample.at(i));
}

// ---------------------------------------------------------------------------------------------
// Criteria

void frmReport::Combo5_Click() {
    showMember(Combo5->currentIndex());
    CriteriaRefreshed = false;
}

void frmReport::DatePicker_Click() {
    CriteriaRefreshed = false;
}

bool frmReport::CheckDates() {
    struct Picked {
        QComboBox *day, *month, *year;
    };
    for (const Picked& p : {Picked{Combo6, Combo1, Combo2}, Picked{Combo7, Combo3, Combo4}}) {
        if (!reports::isAcceptedDate(p.day->currentText().toInt(), p.month->currentIndex(),
                                     p.year->currentText().toInt())) {
            m_app.services.messages.show(QStringLiteral("Invalid date: ") + p.day->currentText() +
                                             QStringLiteral(", ") + p.month->currentText() + u' ' +
                                             p.year->currentText() + QStringLiteral("??"),
                                         MsgIcon::None, MsgButtons::OK);
            return false;
        }
    }
    ShownFrom = pickers::dateOf(Combo6, Combo1, Combo2);
    ShownTo = pickers::dateOf(Combo7, Combo3, Combo4);
    CriteriaRefreshed = true;
    return true;
}

void frmReport::Refresh_Click() {
    CheckDates();
    // Until a period has been accepted the subject line keeps its pattern.
    if (ShownFrom.isValid() && ShownTo.isValid())
        Label7->setText(QStringLiteral("Sub.: Documents issued between ") +
                        dates::shortDate(ShownFrom) + QStringLiteral(" AND ") +
                        dates::shortDate(ShownTo));
    Create->setEnabled(true);
    RptView->setEnabled(false);
}

void frmReport::Create_Click() {
    if (!CriteriaRefreshed) {
        m_app.services.messages.show(QStringLiteral("You have changed Reporting criteria. Press "
                                                    "Refresh to to get proper Report."),
                                     MsgIcon::Exclamation, MsgButtons::OK);
        return;
    }
    CreateReport();
    CriteriaRefreshed = false;
    Create->setEnabled(false);
    RptView->setEnabled(true);
    SaveReport->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// The report

void frmReport::ReadQueryPeriod() {
    QueryFrom = pickers::dateOf(Combo6, Combo1, Combo2);
    QueryTo = pickers::dateOf(Combo7, Combo3, Combo4);
}

QString frmReport::reportFile() const {
    return paths::join(m_reportsFolder, reports::letter::fileName());
}

void frmReport::CreateReport() {
    namespace letter = reports::letter;
    WaitCursor wait;
    NothingToSave = false;
    ReadQueryPeriod();
    const QString member = Combo5->currentText();
    const QDate today = m_app.services.clock.today();

    const letter::Texts texts{this->texts(), Label1->text(), Label2->text(), Label3->text(),
                              Label7->text()};
    int found = 0;
    const letter::Letter report = letter::assemble(texts, today, [&](const auto& onRow) {
        skipOnFailure(lcReports(), "Reading the member's loans", [&] {
            found = reports::ReportStore(m_connection)
                        .loans(member, currentMemberId(), QueryFrom, QueryTo, onRow);
        });
    });
    if (found == 0) {
        wait.release();
        m_app.services.messages.show(
            QStringLiteral("No document lying issued against the member ") + member + CrLf +
                QStringLiteral("(Reporting period - ") + dates::shortDate(QueryFrom) +
                QStringLiteral(" to ") + dates::shortDate(QueryTo) + u')',
            MsgIcon::Exclamation, MsgButtons::OK);
        NothingToSave = true;
        return;
    }

    // The letter is written as a whole; a letter cut at the limit is kept as it stands, since
    // the librarian may still view it.
    bool whole = true;
    const bool written = skipOnFailure(lcReports(), "Writing the report", [&] {
        whole = textfiles::writeLines(reportFile(), report.lines);
    });
    wait.release();
    if (report.tooMany)
        m_app.services.messages.show(
            QStringLiteral("Number of issued books is more than 30, unable to process."),
            MsgIcon::Critical, MsgButtons::OK);
    if (!written) {
        // An earlier letter may still lie there: it is not this member's to save.
        NothingToSave = true;
        m_app.services.messages.show(QStringLiteral("The report could not be written to the "
                                                    "file:") +
                                         CrLf + QDir::toNativeSeparators(reportFile()),
                                     MsgIcon::Critical, MsgButtons::OK);
        return;
    }
    if (!whole)
        m_app.services.messages.show(textfiles::lostCharactersMessage(reportFile()),
                                     MsgIcon::Exclamation, MsgButtons::OK);
    m_letterMember = texts.member;
    if (report.tooMany) return;
    m_app.services.messages.show(QStringLiteral("Report of ") + member +
                                     QStringLiteral(" Created Successfully."),
                                 MsgIcon::Information, MsgButtons::OK);
    NothingToSave = false;
}

// ---------------------------------------------------------------------------------------------
// Viewing and saving

void frmReport::RptView_Click() {
    QDir::setCurrent(m_reportsFolder);
    m_app.services.shell.ShellOpen(QStringLiteral("OPEN"), reportFile(), QString(),
                                   m_reportsFolder);
}

void frmReport::SVFolder_Click() {
    m_app.services.shell.ShellOpen(QStringLiteral("open"), m_reportsFolder, QString(), QString());
}

void frmReport::SaveReport_Click() {
    if (NothingToSave) {
        m_app.services.messages.show(QStringLiteral("There is no new report to save."),
                                     MsgIcon::Exclamation, MsgButtons::OK);
        RptView->setEnabled(false);
        SaveReport->setEnabled(false);
        return;
    }
    // Named after the member the letter was written to, even when another one is shown now.
    const QString name = reports::letter::savedName(m_app.services.clock.today(), m_letterMember);
    const QString source = reportFile();
    const QString target = paths::join(m_reportsFolder, name);
    // A failed save leaves the working file and the buttons as they are, and says why.
    const auto notSaved = [&](int error) {
        m_app.services.messages.show(QStringLiteral("The report could not be saved as:") + CrLf +
                                         name + CrLf + CrLf + qt_error_string(error) + u'.',
                                     MsgIcon::Critical, MsgButtons::OK);
    };
    if (!QFileInfo(source).isFile()) return notSaved(ENOENT);
    if (QFileInfo::exists(target)) {
        const MsgAnswer answer = m_app.services.messages.show(
            QStringLiteral("You have already created this report today, would you like to "
                           "replace it?"),
            MsgIcon::Exclamation, MsgButtons::YesNoCancel);
        if (answer != MsgAnswer::Yes) return;
    }
    // Renamed in one step, over an older file of the day when asked: a failure leaves both
    // files as they were.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) !=
        0)
        return notSaved(errno);
    NothingToSave = true;
    m_app.services.messages.show(
        QStringLiteral("Report saved successfully: ") + CrLf + CrLf + QStringLiteral("Location: ") +
            QDir::toNativeSeparators(m_reportsFolder) + CrLf + QStringLiteral("Filename: ") + name,
        MsgIcon::Information, MsgButtons::OK);
    RptView->setEnabled(false);
    SaveReport->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Leaving

void frmReport::endProgram() {
    m_app.ended = true;
    m_app.services.exit.end();
}

void frmReport::Backz_Click() {
    // The shell finds the main program beside this one and starts it in our current folder;
    // whether it starts is not examined.
    m_app.services.shell.ShellOpen(QStringLiteral("OPEN"), QStringLiteral("Quirelle.exe"),
                                   QString(), QDir::currentPath());
    endProgram();
}

void frmReport::closeEvent(QCloseEvent* event) {
    endProgram();
    event->accept();
}

void frmReport::Products_Click() {
    if (!m_info) m_info = new ReportsInfo(m_app, this);
    m_info->ShowBeside(this);
}

void frmReport::Image6_Click() {
    m_app.services.messages.show(QString::fromLatin1(WebPageMessage), MsgIcon::Information,
                                 MsgButtons::OK);
}
