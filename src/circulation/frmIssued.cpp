#include "circulation/frmIssued.h"

#include "circulation/ListingModel.h"
#include "circulation/Listings.h"
#include "circulation/SharedAccessKeys.h"
#include "common/AppContext.h"
#include "common/AppError.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "common/Dates.h"
#include "common/ErrorMessage.h"
#include "common/LogCategories.h"
#include "common/LostConnectionNotice.h"
#include "common/MessageService.h"
#include "common/Navigation.h"
#include "common/PasswordCharStyle.h"
#include "common/Pickers.h"
#include "common/ShellService.h"
#include "common/SkipOnFailure.h"
#include "common/TextFiles.h"
#include "common/WaitCursor.h"
#include "common/WindowColors.h"
#include "members/MemberImages.h"
#include "members/MemberPictures.h"
#include "members/PictureCheck.h"
#include "shell/ExitProgram.h"
#include "shell/StoredPassword.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor DeskColour(214, 239, 220);
constexpr int FirstYear = 1980;
constexpr int LastYear = 2079;

const QString CrLf = QStringLiteral("\r\n");
const QString NotRegistered =
    QStringLiteral("Member NOT Registered, contact administrator for Registeration.");
const QString AlreadyOut = QStringLiteral("Document already Issued and has not been returned.\r\n"
                                          "Presently, NOT AVAILABLE for issue.");
const QString NotInRecords = QStringLiteral("Document does NOT EXIST in Records.");
const QString IssueQuestion =
    QStringLiteral("Document Exists in Records and is AVAILABLE for Issue.\r\n\r\n"
                   "       WANT TO ISSUE THIS DOCUMENT?");
const QString WrongPassword =
    QStringLiteral("Incorrect Password, Contact Administrator for Document Issue/ Return.");
const QString CheckAgain =
    QStringLiteral("The Member's ID or the Document Serial No. has changed since the "
                   "availability check.\r\nCheck the document's availability again before "
                   "issuing it.");
const QString NothingAccepted =
    QStringLiteral("The last availability check did not accept a document for issue; nothing "
                   "is issued.\r\nCheck the document's availability again before issuing it.");
const QString InvalidReturnDate = QStringLiteral("Enter a valid Date of Document RETURN.");
const QString ReturnPrompt =
    QStringLiteral("Enter Password in the Enquiry/Issue section above and press OK.");
const QString ReturnRecorded = QStringLiteral("Document RETURN Recorded successfully.");
const QString NothingToSave = QStringLiteral("No displayed item(s) found in the list.");

// Labels show member names, IDs and typed text as they are, never as markup.
QLabel* label(const QString& name, const QString& caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* lineEdit(const QString& name, const QString& text, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    return e;
}

QComboBox* picker(const QString& name, const QString& role, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // On Linux a picker's own name is its choice; its role goes to the description.
    c->setAccessibleName(role);
    c->setAccessibleDescription(role);
    c->setToolTip(role);
    return c;
}

QGroupBox* frame(const QString& name, const QString& caption, QWidget* parent) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    return f;
}

// A caption that names its box for screen readers and tab users alike.
void caption(QLabel* label, QWidget* box) {
    label->setBuddy(box);
    box->setAccessibleName(label->text());
}

// "00/00/\2\0\2\6": only day and month are typed; the year is this one.
QString returnDateMask(int year) {
    QString mask = QStringLiteral("00/00/");
    for (const QChar digit : QString::number(year))
        mask += u'\\' + QString(digit);
    return mask + QStringLiteral(";_");
}

} // namespace

frmIssued::frmIssued(AppContext& app, Navigation& navigation, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_navigation(navigation), m_ledger(app.LibConnection),
      m_shown(new ListingModel(this)) {
    buildWindow();
    Form_Load();
}

frmIssued::~frmIssued() = default;

// ---------------------------------------------------------------------------------------------
// Layout

QPushButton* frmIssued::pictureButton(const char* name, const char* picture, const QString& role) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon(QStringLiteral(":/circulation/%1.svg").arg(QString::fromLatin1(picture))));
    b->setIconSize(QSize(40, 40));
    b->setFixedSize(52, 52);
    b->setToolTip(role);
    b->setAccessibleName(role);
    return b;
}

QGroupBox* frmIssued::buildEnquiry() {
    Frame2 = frame("Frame2", "Enquiry cum Issue", this);
    auto* grid = new QGridLayout(Frame2);
    Label1[0] = label("Label1_0", "Enter Member's ID", Frame2);
    Text1[0] = lineEdit("Text1_0", "E&M-1", Frame2);
    Label1[1] = label("Label1_1", "Enter Document Serial No.", Frame2);
    Text1[1] = lineEdit("Text1_1", "7EM", Frame2);
    for (int i = 0; i < 2; ++i)
        caption(Label1[i], Text1[i]);
    Doc_Status = pictureButton("Doc_Status", "status", "Check whether the document can be issued");
    Label2 = label("Label2", ".", Frame2);
    Label2->setMinimumWidth(150);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Text3 = lineEdit("Text3", QString(), Frame2);
    Text3->setAccessibleName("Password");
    Text3->setEchoMode(QLineEdit::Password);
    auto* style = new PasswordCharStyle(u'#');
    style->setParent(Text3);
    Text3->setStyle(style);
    Text3->hide();
    Okay = pictureButton("Okay", "okay", "Confirm the password");
    Okay->setIconSize(QSize(28, 28));
    Okay->setFixedSize(36, 36);
    Okay->hide();

    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(Text1[0], 0, 1);
    grid->addWidget(Label1[1], 1, 0);
    grid->addWidget(Text1[1], 1, 1);
    grid->addWidget(Doc_Status, 0, 2, 2, 1, Qt::AlignCenter);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Text3, 2, 1);
    grid->addWidget(Okay, 2, 2, Qt::AlignCenter);
    grid->setRowMinimumHeight(2, 38);
    grid->setColumnStretch(1, 1);

    connect(Doc_Status, &QPushButton::clicked, this, [this] { Doc_Status_Click(); });
    for (QLineEdit* box : Text1)
        connect(box, &QLineEdit::returnPressed, this, [this] { Doc_Status_Click(); });
    connect(Okay, &QPushButton::clicked, this, [this] { Okay_Click(); });
    connect(Text3, &QLineEdit::returnPressed, this, [this] { Okay_Click(); });
    return Frame2;
}

QGroupBox* frmIssued::buildReturns() {
    Frame3 = frame("Frame3", "RETURNS", this);
    auto* grid = new QGridLayout(Frame3);
    Label6[0] = label("Label6_0", "Returning Member's ID", Frame3);
    Text2[0] = lineEdit("Text2_0", "E&M-5", Frame3);
    Label6[1] = label("Label6_1", "ID of Doc. Returned", Frame3);
    Text2[1] = lineEdit("Text2_1", "7EM", Frame3);
    Label6[2] = label("Label6_2", "Date of Return of Doc.", Frame3);
    Mask1 = lineEdit("Mask1", QString(), Frame3);
    Mask1->setInputMask(QStringLiteral("00/00/0000;_"));
    for (int i = 0; i < 2; ++i)
        caption(Label6[i], Text2[i]);
    caption(Label6[2], Mask1);
    Returned = pictureButton("Returned", "returned", "Record the return of the document");
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(Label6[i], i, 0);
        grid->addWidget(Text2[i], i, 1);
    }
    grid->addWidget(Label6[2], 2, 0);
    grid->addWidget(Mask1, 2, 1);
    grid->addWidget(Returned, 0, 2, 3, 1, Qt::AlignCenter);
    grid->setColumnStretch(1, 1);

    connect(Returned, &QPushButton::clicked, this, [this] { Returned_Click(); });
    for (QLineEdit* box : Text2)
        connect(box, &QLineEdit::returnPressed, this, [this] { Returned_Click(); });
    return Frame3;
}

QGroupBox* frmIssued::buildPeriod() {
    Frame5 = frame("Frame5", "Date Sensitive Display", this);
    auto* grid = new QGridLayout(Frame5);
    Label3 = label("Label3", "BETWEEN", Frame5);
    Combo1 = picker("Combo1", "From month", Frame5);
    Combo2 = picker("Combo2", "From year", Frame5);
    Label4 = label("Label4", "AND", Frame5);
    Combo3 = picker("Combo3", "To month", Frame5);
    Combo4 = picker("Combo4", "To year", Frame5);
    Text5 = lineEdit("Text5", "E&M-5", Frame5);
    Text5->setAccessibleName("Member's ID to list");
    Text5->setToolTip("Member's ID: press Enter to list the member's documents in the period");
    Issued_1User = pictureButton("Issued_1User", "issued_1user",
                                 "Display the documents issued to the member in the period");
    Text4 = lineEdit("Text4", "7EM", Frame5);
    Text4->setAccessibleName("Document ID to list");
    Text4->setToolTip("Document ID: press Enter to list the document's issues in the period");
    IssueDet_1Doc = pictureButton("IssueDet_1Doc", "issuedet_1doc",
                                  "Display the issue details of the document in the period");

    Label3->setBuddy(Combo1);
    Label4->setBuddy(Combo3);
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(Combo2, 0, 2);
    grid->addWidget(Label4, 0, 3, Qt::AlignCenter);
    grid->addWidget(Combo3, 0, 4);
    grid->addWidget(Combo4, 0, 5);
    auto* member = new QHBoxLayout;
    member->addWidget(Text5, 1);
    member->addWidget(Issued_1User);
    auto* document = new QHBoxLayout;
    document->addWidget(Text4, 1);
    document->addWidget(IssueDet_1Doc);
    grid->addLayout(member, 1, 0, 1, 3);
    grid->addLayout(document, 1, 3, 1, 3);

    connect(Issued_1User, &QPushButton::clicked, this, [this] { Issued_1User_Click(); });
    connect(Text5, &QLineEdit::returnPressed, this, [this] { Issued_1User_Click(); });
    connect(IssueDet_1Doc, &QPushButton::clicked, this, [this] { IssueDet_1Doc_Click(); });
    connect(Text4, &QLineEdit::returnPressed, this, [this] { IssueDet_1Doc_Click(); });
    return Frame5;
}

QGroupBox* frmIssued::buildSignatureView() {
    Frame7 = frame("Frame7", "Signature View", this);
    auto* v = new QVBoxLayout(Frame7);
    Image3 = label("Image3", QString(), Frame7);
    Image3->setAccessibleName("Specimen signature");
    Image3->setFixedSize(260, 100);
    Image3->setAlignment(Qt::AlignCenter);
    v->addWidget(Image3, 0, Qt::AlignCenter);
    Frame7->hide();
    return Frame7;
}

QGroupBox* frmIssued::buildPhotoView() {
    Frame8 = frame("Frame8", "PhotoView Window", this);
    auto* v = new QVBoxLayout(Frame8);
    Label8 = label("Label8", "Photograph of     MEMBER", Frame8);
    Image6 = label("Image6", QString(), Frame8);
    Image6->setAccessibleName("Member's photograph");
    Image6->setFixedSize(160, 200);
    Image6->setAlignment(Qt::AlignCenter);
    Label9 = label("Label9", "Member_ID", Frame8);
    for (QLabel* l : {Label8, Label9})
        l->setAlignment(Qt::AlignCenter);
    v->addWidget(Label8);
    v->addWidget(Image6, 0, Qt::AlignCenter);
    v->addWidget(Label9);
    v->addStretch(1);
    Frame8->hide();
    return Frame8;
}

void frmIssued::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MenuBar");
    Backz = bar->addAction("&Back");
    Backz->setObjectName("Backz");
    Verfiy = bar->addMenu("&Verification");
    Verfiy->setObjectName("Verfiy");
    ViewSign = Verfiy->addAction("&SignView");
    ViewSign->setObjectName("ViewSign");
    PhotoView = Verfiy->addAction("&PhotoView");
    PhotoView->setObjectName("PhotoView");
    MemList = bar->addAction("&Members");
    MemList->setObjectName("MemList");
    SaveList = bar->addAction("Save &List");
    SaveList->setObjectName("SaveList");
    Issued_Member = bar->addAction("&Create Report");
    Issued_Member->setObjectName("Issued_Member");
    ListAllIssued = bar->addAction("&List All Issued");
    ListAllIssued->setObjectName("ListAllIssued");
    Aboutz = bar->addAction("&About");
    Aboutz->setObjectName("Aboutz");
    Helpz = bar->addAction("&Help");
    Helpz->setObjectName("Helpz");

    // "Save &List" and "&List All Issued" share Alt+L.
    new SharedAccessKeys(bar);

    connect(Backz, &QAction::triggered, this, [this] { Backz_Click(); });
    connect(ViewSign, &QAction::triggered, this, [this] { ViewSign_Click(); });
    connect(PhotoView, &QAction::triggered, this, [this] { PhotoView_Click(); });
    connect(MemList, &QAction::triggered, this, [this] { MemList_Click(); });
    connect(SaveList, &QAction::triggered, this, [this] { SaveList_Click(); });
    connect(Issued_Member, &QAction::triggered, this, [this] { Issued_Member_Click(); });
    connect(ListAllIssued, &QAction::triggered, this, [this] { ListAllIssued_Click(); });
    connect(Aboutz, &QAction::triggered, this, [this] { Aboutz_Click(); });
}

void frmIssued::buildWindow() {
    setObjectName("frmIssued");
    setWindowTitle("Issue and Receipt of Recorded Documents");
    auto* central = new QWidget(this);
    central->setObjectName("centralWidget");
    setCentralWidget(central);

    // Controls are made in the order the Tab key visits them.
    auto* left = new QVBoxLayout;
    left->addWidget(buildEnquiry());
    left->addWidget(buildReturns());
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(buildPeriod(), 1);
    Frame9 = frame("Frame9", "Display All", this);
    auto* all = new QVBoxLayout(Frame9);
    All_Issued = pictureButton("All_Issued", "all_issued", "Display all documents issued out");
    all->addWidget(All_Issued, 0, Qt::AlignCenter);
    connect(All_Issued, &QPushButton::clicked, this, [this] { All_Issued_Click(); });
    top->addWidget(Frame9);
    right->addLayout(top);

    auto* listing = new QVBoxLayout;
    Label5 = label("Label5", ".", this);
    List1 = new QListView(this);
    List1->setObjectName("List1");
    List1->setAccessibleName("Listing");
    List1->setUniformItemSizes(true);
    List1->setModel(m_shown);
    Label5->setBuddy(List1);
    Label7 = label("Label7", ".", this);
    Label10 = label("Label10", circulation::listings::NilCount, this);
    QFont bold = Label10->font();
    bold.setBold(true);
    Label7->setFont(bold);
    Label10->setFont(bold);
    listing->addWidget(Label5);
    listing->addWidget(List1, 1);
    auto* totals = new QHBoxLayout;
    totals->addWidget(Label7, 1);
    totals->addWidget(Label10);
    listing->addLayout(totals);
    auto* listingRow = new QHBoxLayout;
    listingRow->addLayout(listing, 1);
    listingRow->addWidget(buildPhotoView());
    right->addLayout(listingRow, 1);

    left->addWidget(buildSignatureView());

    auto* columns = new QHBoxLayout(central);
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);

    buildMenu();
    resize(1040, 640);
}

// ---------------------------------------------------------------------------------------------
// Loading

void frmIssued::Form_Load() {
    const QDate now = today();
    skipOnFailure(lcCirculation(), "period pickers", [&] {
        pickers::fillMonths(Combo1, m_app.MonthNames, 1);
        pickers::fillYears(Combo2, FirstYear, LastYear, 2000);
        pickers::fillMonths(Combo3, m_app.MonthNames, now.month());
        pickers::fillYears(Combo4, FirstYear, LastYear, now.year());
    });
    skipOnFailure(lcCirculation(), "return date mask",
                  [&] { Mask1->setInputMask(returnDateMask(now.year())); });
    skipOnFailure(lcCirculation(), "colours", [&] {
        SetColors(this, {centralWidget(), Frame2, Frame3, Frame5, Frame7, Frame8, Frame9},
                  DeskColour);
    });
}

QDate frmIssued::today() const {
    return m_app.services.clock.today();
}

// ---------------------------------------------------------------------------------------------
// Availability check and issue

void frmIssued::FindMember() {
    MemberFound = false;
    const std::optional<QString> name = m_ledger.memberName(Text1[0]->text());
    if (!name) return;
    MemberFound = true;
    MemberName = *name;
    Label2->setText(MemberName);
}

void frmIssued::AskPassword() {
    Text3->show();
    Text3->clear();
    Text3->setFocus();
    Okay->show();
    Label2->setText("Password");
}

void frmIssued::hidePasswordBox() {
    Text3->hide();
    Okay->hide();
    Label2->setText(".");
}

void frmIssued::Doc_Status_Click() {
    // Only a check that reaches its question lets Okay issue, and only what that check
    // accepted; answered No it opens no password box of its own.
    m_accepted.reset();
    const QString memberId = Text1[0]->text();
    const QString docId = Text1[1]->text();
    MessageService& messages = m_app.services.messages;
    {
        WaitCursor hourglass;
        try {
            FindMember();
            if (!MemberFound) {
                hourglass.release();
                messages.show(NotRegistered, MsgIcon::Critical);
                Label2->clear();
                return;
            }
            if (m_ledger.documentOut(docId)) {
                hourglass.release();
                messages.show(AlreadyOut, MsgIcon::Exclamation);
                Label2->clear();
                return;
            }
            const std::optional<QString> title = m_ledger.documentTitle(docId);
            hourglass.release();
            if (!title) {
                messages.show(NotInRecords, MsgIcon::Critical);
                Label2->clear();
                return;
            }
            DocTitle = *title;
        } catch (const AppError& e) {
            hourglass.release();
            sayDatabaseFailure(e, "availability check");
            return;
        }
    }
    // Noted only once answered Yes: a check answered No has withdrawn what an earlier one
    // accepted, so a password typed into a box still open issues nothing.
    if (messages.show(IssueQuestion, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    m_accepted = Accepted{memberId, docId, MemberName, DocTitle};
    ReturnPending = false;
    AskPassword();
}

void frmIssued::Okay_Click() {
    MessageService& messages = m_app.services.messages;
    const storedpassword::Verdict verdict = storedpassword::verify(m_app, Text3->text());
    if (verdict == storedpassword::Verdict::StoreUnusable) {
        // Nothing is issued or returned while no password can be checked.
        messages.show(storedpassword::unusableMessage(m_app), MsgIcon::Exclamation);
        hidePasswordBox();
        return;
    }
    if (verdict != storedpassword::Verdict::Match) {
        if (messages.show(WrongPassword, MsgIcon::Critical, MsgButtons::RetryCancel) ==
            MsgAnswer::Retry) {
            Text3->clear();
            Text3->setFocus();
        } else {
            hidePasswordBox();
        }
        return;
    }
    hidePasswordBox();
    if (ReturnPending) {
        ReturnPending = false;
        RecordReturn();
        return;
    }
    recordIssue();
}

void frmIssued::recordIssue() {
    MessageService& messages = m_app.services.messages;
    if (!m_accepted) {
        messages.show(NothingAccepted, MsgIcon::Exclamation);
        return;
    }
    const Accepted accepted = *m_accepted;
    m_accepted.reset();
    circulation::IssueResult result;
    try {
        // The row names the member and document the check accepted, never a box changed
        // since; an ID typed again in a letter case the database takes as the same one is
        // no change.
        if (!m_ledger.sameId(accepted.memberId, Text1[0]->text()) ||
            !m_ledger.sameId(accepted.docId, Text1[1]->text())) {
            messages.show(CheckAgain, MsgIcon::Exclamation);
            return;
        }
        result = m_ledger.issue(
            {accepted.docId, accepted.memberId, accepted.memberName, today(), accepted.title});
    } catch (const AppError& e) {
        sayDatabaseFailure(e, "issue");
        return;
    }
    if (result == circulation::IssueResult::AlreadyOut) {
        // Another desk issued it since the check.
        messages.show(AlreadyOut, MsgIcon::Exclamation);
        return;
    }
    messages.show("Document Serial No. " + accepted.docId + " recorded as ISSUED" + CrLf +
                      "in the name of " + accepted.memberName,
                  MsgIcon::Information);
}

void frmIssued::sayDatabaseFailure(const AppError& error, const char* doing) {
    if (saidAsConnectionFailure(error, m_app.services.messages)) return;
    m_app.services.messages.show(errormessage::databaseFailure(error, lcCirculation(), doing),
                                 MsgIcon::Critical);
}

// ---------------------------------------------------------------------------------------------
// Return

void frmIssued::Returned_Click() {
    MessageService& messages = m_app.services.messages;
    // A day and month that pass the quick check but form no date (31/02) fail here too.
    if (!dates::CheckDayMonth(Mask1->displayText()) ||
        !dates::readDayFirst(Mask1->text()).isValid()) {
        messages.show(InvalidReturnDate, MsgIcon::Exclamation);
        Mask1->setFocus();
        return;
    }
    if (messages.show(ReturnPrompt, MsgIcon::Question, MsgButtons::OKCancel) != MsgAnswer::OK)
        return;
    ReturnPending = true;
    AskPassword();
}

void frmIssued::RecordReturn() {
    MessageService& messages = m_app.services.messages;
    const QString memberId = Text2[0]->text();
    const QString docId = Text2[1]->text();
    const QDate returned = dates::readDayFirst(Mask1->text());
    if (!returned.isValid()) {
        messages.show(InvalidReturnDate, MsgIcon::Exclamation);
        Mask1->setFocus();
        return;
    }
    auto sayError = [&](const AppError& e) {
        if (saidAsConnectionFailure(e, messages)) return;
        messages.show(QString::number(e.number()) + CrLf + e.description(), MsgIcon::None);
    };
    std::optional<qint64> issueNo;
    try {
        // As typed: the ID columns' own collation decides which loan it is.
        issueNo = m_ledger.openIssue(memberId, docId);
    } catch (const AppError& e) {
        sayError(e);
        return;
    }
    if (!issueNo) {
        messages.show("Document '" + docId + "' is NOT issued against '" + memberId + "'.",
                      MsgIcon::Exclamation);
        return;
    }
    if (messages.show("Want to RETURN the document '" + docId + "' issued to Member '" + memberId +
                          "'.",
                      MsgIcon::Question, MsgButtons::YesNoCancel) != MsgAnswer::Yes)
        return;
    bool closed = false;
    try {
        closed = m_ledger.recordReturn(*issueNo, returned);
    } catch (const AppError& e) {
        if (e.number() != ErrorCode::NotSupported) {
            sayError(e);
            return;
        }
        messages.show("The RETURN of document '" + docId +
                          "' could not be saved; it is still recorded as issued.",
                      MsgIcon::Exclamation);
        return;
    }
    if (!closed) {
        // The loan was open at the lookup; only a return elsewhere since closes it.
        messages.show("Document '" + docId +
                          "' was already RETURNED meanwhile at another desk; nothing more is "
                          "recorded.",
                      MsgIcon::Information);
        return;
    }
    messages.show(ReturnRecorded, MsgIcon::Information);
}

// ---------------------------------------------------------------------------------------------
// Listings

void frmIssued::ReadPeriod() {
    PeriodFrom = pickers::dateOf(Combo1, Combo2);
    // The "to" month counts whole, so the default period covers today's loans.
    PeriodTo = Combo3->currentIndex() < 0 || Combo4->currentIndex() < 0
                   ? QDate()
                   : dates::lastDayFromMonthYear(Combo3->currentText(), Combo4->currentText());
}

void frmIssued::ClearListing() {
    Label5->clear();
    Label7->clear();
    Label10->setText(circulation::listings::NilCount);
}

void frmIssued::readListing(const std::function<circulation::Listing()>& read) {
    WaitCursor hourglass;
    circulation::Listing listing;
    try {
        listing = read();
    } catch (const AppError& e) {
        // The list keeps its lines and the heading they were listed under, so a later save
        // names them as before.
        hourglass.release();
        sayDatabaseFailure(e, "listing");
        return;
    }
    ListHeading = listing.heading;
    const bool sayEmpty = listing.isEmpty() && !listing.emptyMessage.isEmpty();
    m_shown->setListing(std::move(listing));
    const circulation::Listing& shown = m_shown->listing();
    if (sayEmpty) {
        // Label5 names the list, so an "&" in it would be read as an access key: doubled, the
        // member ID shows as typed ("E&M-5").
        if (!shown.emptyHeader.isEmpty())
            Label5->setText(
                QString(shown.emptyHeader).replace(QStringLiteral("&"), QStringLiteral("&&")));
        hourglass.release();
        m_app.services.messages.show(shown.emptyMessage, MsgIcon::Information);
        ClearListing();
        return;
    }
    Label5->setText(shown.header);
    Label7->setText(shown.total);
    Label10->setText(QString::number(shown.count));
}

void frmIssued::All_Issued_Click() {
    const QDate now = today();
    readListing([&] { return circulation::listings::outstanding(m_ledger, now); });
}

void frmIssued::ListAllIssued_Click() {
    All_Issued_Click();
}

void frmIssued::Issued_1User_Click() {
    const QString memberId = Text5->text();
    Text1[0]->setText(memberId);
    try {
        FindMember();
    } catch (const AppError& e) {
        sayDatabaseFailure(e, "listing");
        return;
    }
    if (!MemberFound) {
        m_app.services.messages.show("'" + memberId + "' is not a member of library.",
                                     MsgIcon::Critical);
        return;
    }
    ReadPeriod();
    const QDate now = today();
    readListing([&] {
        return circulation::listings::memberLoans(m_ledger, memberId, PeriodFrom, PeriodTo, now);
    });
}

void frmIssued::IssueDet_1Doc_Click() {
    const QString docId = Text4->text();
    ReadPeriod();
    const QDate now = today();
    readListing([&] {
        return circulation::listings::documentLoans(m_ledger, docId, PeriodFrom, PeriodTo, now);
    });
}

void frmIssued::MemList_Click() {
    ListMembers();
}

void frmIssued::ListMembers() {
    const QDate now = today();
    readListing([&] { return circulation::listings::members(m_ledger, now); });
}

void frmIssued::SaveList_Click() {
    namespace L = circulation::listings;
    MessageService& messages = m_app.services.messages;
    // What is saved is the listing shown, as it was read.
    const circulation::Listing& shown = m_shown->listing();
    if (shown.isEmpty()) {
        messages.show(NothingToSave, MsgIcon::Information);
        return;
    }
    const QString fileName = shown.savedFileName();
    const QString path = paths::join(m_app.ResultsFolder, fileName);
    try {
        if (!textfiles::writeLines(path, shown.savedFileLines()))
            messages.show(textfiles::lostCharactersMessage(path), MsgIcon::Exclamation);
    } catch (const AppError& e) {
        messages.show("The listing could not be saved as " + path + CrLf + "Error " +
                          QString::number(e.number()) + ": " + e.description(),
                      MsgIcon::Critical);
        return;
    }
    messages.show(L::savedMessage(m_app.ResultsFolder, fileName), MsgIcon::Information);
}

void frmIssued::Issued_Member_Click() {
    // The report program is looked for beside this one; this program ends whether it started
    // or not.
    m_app.services.shell.ShellOpen("open", "Quirelle Reports.exe", "",
                                   QCoreApplication::applicationDirPath());
    ExitProgram(m_app);
}

// ---------------------------------------------------------------------------------------------
// Identity views

// What the signature view and the photograph view differ in, for the member of the ID box.
struct frmIssued::IdentityView {
    memberimages::Kind kind;
    QString administratorOnly;
    QString notAvailable;
    QGroupBox* frame;
    QLabel* picture;
    QLabel* caption;
    QString captionText;
    QString shown;
    QString captionAfter; // null: the caption stays as shown
};

void frmIssued::ViewSign_Click() {
    const QString id = Text1[0]->text();
    showIdentity(id,
                 {memberimages::Kind::Signature,
                  "Signature of member " + id + " available with the Administrator only.",
                  id + " Member Signature not available", Frame7, Image3, Label2, "Member ID " + id,
                  "Specimen Signature of Member " + id + " is shown on left bottom.",
                  QStringLiteral(".")});
}

void frmIssued::PhotoView_Click() {
    const QString id = Text1[0]->text();
    showIdentity(id, {memberimages::Kind::Photograph,
                      "Photograph  of member " + id + " available with the Administrator only.",
                      id + " Member Photograph not available", Frame8, Image6, Label9, id,
                      QStringLiteral("Member's Photgraph is shown in the PhotoView Window."),
                      QString()});
}

void frmIssued::showIdentity(const QString& id, const IdentityView& view) {
    MessageService& messages = m_app.services.messages;
    // memid/ on the file; the library database on a server, where every desk sees the same.
    memberimages::MemberPictures pictures(m_app.LibConnection, m_app.applicationFolder,
                                          memberimages::isShowable);
    memberimages::MemberPictures::Lookup stored;
    try {
        stored = pictures.find(id, view.kind);
    } catch (const AppError& e) {
        messages.show(
            errormessage::databaseFailure(e, lcCirculation(), "reading the member's picture"),
            MsgIcon::Critical);
        return;
    }
    if (stored.found == memberimages::MemberPictures::Found::NoFolder) {
        messages.show(view.administratorOnly, MsgIcon::Critical);
        return;
    }
    if (stored.found == memberimages::MemberPictures::Found::None) {
        messages.show(view.notAvailable, MsgIcon::Critical);
        return;
    }
    const QPixmap picture = QPixmap::fromImage(memberimages::readStoredPicture(stored.bytes));
    if (picture.isNull()) {
        qCWarning(lcCirculation).noquote() << "The picture of" << id << "in" << stored.source
                                           << "is no picture within the limits; it is not shown.";
        view.frame->hide();
        return;
    }
    view.picture->setPixmap(
        picture.scaled(view.picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    view.caption->setText(view.captionText);
    view.frame->show();
    messages.show(view.shown, MsgIcon::Information);
    if (!view.captionAfter.isNull()) view.caption->setText(view.captionAfter);
    view.frame->hide();
}

// ---------------------------------------------------------------------------------------------
// Menu

void frmIssued::Backz_Click() {
    m_navigation.window(WindowId::Main).show();
    hide();
}

void frmIssued::Aboutz_Click() {
    m_navigation.window(WindowId::prginfo).show();
}

void frmIssued::closeEvent(QCloseEvent* event) {
    ExitProgram(m_app);
    event->accept();
}
