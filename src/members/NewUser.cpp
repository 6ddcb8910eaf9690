#include "members/NewUser.h"

#include "common/AppContext.h"
#include "common/AppError.h"
#include "common/Clock.h"
#include "common/Dates.h"
#include "common/ErrorMessage.h"
#include "common/FileChooser.h"
#include "common/FramePicture.h"
#include "common/LogCategories.h"
#include "common/LostConnectionNotice.h"
#include "common/MessageService.h"
#include "common/Navigation.h"
#include "common/SkipOnFailure.h"
#include "common/WaitCursor.h"
#include "common/WindowColors.h"
#include "db/IdRule.h"
#include "members/MemberListModel.h"
#include "members/MemberPictures.h"
#include "members/PictureCheck.h"
#include "shell/StoredPassword.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QColor WindowColour(236, 246, 242);
const QColor PanelColour(222, 238, 236);

// The date box: two digits each for day, month and year, "_" where nothing is typed. Once the
// window has loaded, the year is fixed to the year of loading.
const QString FullDateMask = QStringLiteral("00/00/0000;_");

QString yearDateMask(int year) {
    QString mask = QStringLiteral("00/00/");
    for (const QChar digit : QString::number(year))
        mask += u'\\' + QString(digit); // a literal digit, not a digit position
    return mask + QStringLiteral(";_");
}

const QSize PhotographSize(100, 125);
const QSize SignatureSize(220, 100);

// What storing a photograph and storing a signature differ in.
struct ImageKindTexts {
    QString filter;
    QString question; // first part
    QString success;  // before the upper-case ID
    QString protectedLine;
    QString notAnImage;
    QString tooManyBytes;
    QString tooManyPixels;
};

ImageKindTexts kindTexts(memberimages::Kind kind) {
    if (kind == memberimages::Kind::Photograph)
        return {QStringLiteral("Only JPG image files (*.jpg)|*.jpg"),
                QStringLiteral("Photograph of member %1 if exists, will be replaced."),
                QStringLiteral("Photograph of member %1 included successfully."),
                QStringLiteral("Member's Photograph already existing in records."),
                QStringLiteral("The chosen file cannot be taken as a photograph: it is not a "
                               "JPEG picture that can be read."),
                QStringLiteral("The chosen file cannot be taken as a photograph: it is larger "
                               "than 5 MB."),
                QStringLiteral("The chosen file cannot be taken as a photograph: it is larger "
                               "than 4000 x 4000 pixels.")};
    return {QStringLiteral("Only GIF image files (*.gif)|*.gif"),
            QStringLiteral("Signature of member %1 if exists, will be replaced"),
            QStringLiteral("Signature of member %1 included successfully."),
            QStringLiteral("Member's Signature already existing in records."),
            QStringLiteral("The chosen file cannot be taken as a signature: it is not a GIF "
                           "picture that can be read."),
            QStringLiteral("The chosen file cannot be taken as a signature: it is larger than "
                           "5 MB."),
            QStringLiteral("The chosen file cannot be taken as a signature: it is larger than "
                           "4000 x 4000 pixels.")};
}

// Labels show what they are given letter for letter: a member's data is never taken as markup.
QLabel* label(const QString& name, const QString& caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumHeight(30);
    b->setAutoDefault(true); // Enter on a focused button presses it
    return b;
}

QGroupBox* frame(const QString& name, const QString& caption, QWidget* parent) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    return f;
}

QLabel* picture(const QString& name, const QString& resource, const QString& role,
                QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setPixmap(QPixmap(resource));
    l->setToolTip(role);
    l->setAccessibleName(role);
    return l;
}

} // namespace

NewUser::NewUser(AppContext& app, Navigation& navigation, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_navigation(navigation), m_store(app.LibConnection),
      m_lines(new MemberListModel(this)) {
    buildWindow();
    Form_Load();
}

NewUser::~NewUser() = default;

// ---------------------------------------------------------------------------------------------
// Layout

void NewUser::buildWindow() {
    setObjectName("NewUser");
    setWindowTitle("New Member Registration");

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName("Pages");
    m_pages->setContentsMargins(10, 10, 10, 6);
    setCentralWidget(m_pages);

    m_workingArea = new QWidget(m_pages);
    m_workingArea->setObjectName("WorkingArea");
    auto* grid = new QGridLayout(m_workingArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    grid->addWidget(buildEntryFrame(), 0, 0);
    grid->addWidget(buildButtons(), 1, 0);
    grid->addWidget(buildImageFrame(), 2, 0);
    grid->addWidget(buildPreviews(), 3, 0);
    grid->addWidget(buildListFrame(), 0, 1, 4, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(0, 1);

    m_pages->addWidget(buildPasswordPanel());
    m_pages->addWidget(m_workingArea);

    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    statusPanel = label("Panel1", QString(), bar);
    bar->addWidget(statusPanel, 1);
    setStatusBar(bar);

    SetColors(this, {Frame1, Frame2, Frame3, Frame4, Frame7, m_workingArea}, WindowColour);
    SetColors(nullptr, {Frame5}, PanelColour);
    setTabOrders();
    resize(900, 640);
}

QGroupBox* NewUser::buildPasswordPanel() {
    Frame5 = frame("Frame5", "PASSWORD CHECK", m_pages);
    Frame5->setAlignment(Qt::AlignHCenter);
    Label17 = label("Label17", "Enter Current Password", Frame5);
    QFont bold = Label17->font();
    bold.setBold(true);
    Label17->setFont(bold);
    Text6 = new QLineEdit(Frame5);
    Text6->setObjectName("Text6");
    Text6->setEchoMode(QLineEdit::Password);
    Text6->setStyleSheet("lineedit-password-character: 35;"); // "#"
    Text6->setMinimumWidth(240);
    Label17->setBuddy(Text6);
    PasswordOK = button("PasswordOK", "&OK", Frame5);
    Cloze = button("Cloze", "&Cancel", Frame5);
    auto* lock = picture("PasswordPicture", ":/members/lock.svg", "Password check", Frame5);

    // The prompt, the box and its buttons in the middle of the panel that hides the window.
    auto* column = new QVBoxLayout;
    column->addWidget(lock, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(Label17);
    column->addWidget(Text6);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PasswordOK);
    buttons->addWidget(Cloze);
    column->addLayout(buttons);
    auto* outer = new QGridLayout(Frame5);
    outer->setRowStretch(0, 1);
    outer->setRowStretch(2, 2);
    outer->setColumnStretch(0, 1);
    outer->setColumnStretch(2, 1);
    outer->addLayout(column, 1, 1);

    connect(PasswordOK, &QPushButton::clicked, this, &NewUser::PasswordOK_Click);
    connect(Text6, &QLineEdit::returnPressed, this, &NewUser::PasswordOK_Click);
    connect(Cloze, &QPushButton::clicked, this, &NewUser::Cloze_Click);
    return Frame5;
}

QGroupBox* NewUser::buildEntryFrame() {
    Frame1 = frame("Frame1", "Member Registeration Details", m_workingArea);
    const char* const captions[] = {"New Member ID", "Full Name", "Address", "Registration Date"};
    for (int i = 0; i < 4; ++i)
        Label1[size_t(i)] = label(QString("Label1_%1").arg(i), captions[i], Frame1);

    Text1_0 = new QLineEdit("E&M-313", Frame1);
    Text1_0->setObjectName("Text1_0");
    Text1_1 = new QLineEdit("newMember", Frame1);
    Text1_1->setObjectName("Text1_1");
    Text1_2 = new QPlainTextEdit(Frame1);
    Text1_2->setObjectName("Text1_2");
    setAddressText("newAddress\r\n");
    Text1_2->setTabChangesFocus(true);
    Text1_2->setToolTip("Shift+Enter starts a new line of the address");
    Text1_2->setMinimumHeight(90);
    Text1_2->installEventFilter(this);
    Mask1 = new QLineEdit(Frame1);
    Mask1->setObjectName("Mask1");
    Mask1->setInputMask(FullDateMask);
    Mask1->setToolTip("Day and month, dd/MM/yyyy");
    Mask1->setMaximumWidth(Mask1->fontMetrics().horizontalAdvance("00/00/00000") + 24);
    // Locked boxes show a member's details: they read like the open ones, on a grey ground.
    for (QWidget* box : std::initializer_list<QWidget*>{Text1_0, Text1_1, Text1_2, Mask1}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
        box->setPalette(p);
    }
    Label1[0]->setBuddy(Text1_0);
    Label1[1]->setBuddy(Text1_1);
    Label1[2]->setBuddy(Text1_2);
    Label1[3]->setBuddy(Mask1);

    auto* grid = new QGridLayout(Frame1);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(Text1_0, 0, 1);
    grid->addWidget(Label1[1], 1, 0);
    grid->addWidget(Text1_1, 1, 1, 1, 2);
    grid->addWidget(Label1[2], 2, 0, Qt::AlignTop);
    grid->addWidget(Text1_2, 2, 1, 1, 2);
    grid->addWidget(Label1[3], 3, 0);
    grid->addWidget(Mask1, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // A small picture that the mouse over the frame shows and the mouse over it hides again.
    Image4_0 = picture("Image4_0", ":/members/highlight.svg", "New member registration", Frame1);
    Image4_0->setPixmap(QIcon(":/members/highlight.svg").pixmap(Text1_0->sizeHint().height()));
    new FramePicture(Frame1, Image4_0);
    grid->addWidget(Image4_0, 0, 2, Qt::AlignRight | Qt::AlignTop);

    // Enter moves on through the boxes: ID, name, address, date.
    connect(Text1_0, &QLineEdit::returnPressed, this, [this] { Text1_1->setFocus(); });
    connect(Text1_1, &QLineEdit::returnPressed, this, [this] { Text1_2->setFocus(); });
    return Frame1;
}

QWidget* NewUser::buildButtons() {
    auto* row = new QWidget(m_workingArea);
    row->setObjectName("ButtonRow");
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    NewRegister = button("NewRegister", "&Register", row);
    NewRegister->setEnabled(false);
    AddNew = button("AddNew", "Add &New Member", row);
    Cancel = button("Cancel", "&Cancel", row);
    Backz = button("Backz", "&Back", row);
    h->addWidget(NewRegister);
    h->addWidget(AddNew);
    h->addWidget(Cancel);
    h->addStretch(1);
    h->addWidget(Backz);
    connect(NewRegister, &QPushButton::clicked, this, &NewUser::NewRegister_Click);
    connect(AddNew, &QPushButton::clicked, this, &NewUser::AddNew_Click);
    connect(Cancel, &QPushButton::clicked, this, &NewUser::Cancel_Click);
    connect(Backz, &QPushButton::clicked, this, &NewUser::Backz_Click);
    return row;
}

QGroupBox* NewUser::buildListFrame() {
    Frame2 = frame("Frame2", "Registered Members", m_workingArea);
    List1 = new QListView(Frame2);
    List1->setObjectName("List1");
    List1->setModel(m_lines);
    List1->setAccessibleName("Registered Members");
    List1->setUniformItemSizes(true);
    Label2 = label("Label2", QString(), Frame2);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* v = new QVBoxLayout(Frame2);
    v->addWidget(List1, 1);
    v->addWidget(Label2);

    // A line chosen by mouse or keys shows its member; a click on the line already shown shows
    // it again only when the boxes no longer show it (after Add New Member emptied them). The
    // list makes a line current without choosing it when the Tab key brings the focus there, and
    // on a mouse press before the line is chosen: neither shows a member. A moving key that
    // leaves the current line where it is (Up, Home or Space on the first line after Tab) shows
    // that line all the same (eventFilter).
    List1->installEventFilter(this);
    connect(List1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && List1->selectionModel()->isSelected(current))
                    List1_Click();
            });
    connect(List1, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() != m_displayedRow) List1_Click();
    });
    return Frame2;
}

QGroupBox* NewUser::buildImageFrame() {
    Frame3 = frame("Frame3", "Add Sign/ Photo", m_workingArea);
    Label4 = label("Label4", "MEMBER ID", Frame3);
    Text2 = new QLineEdit("E&M-0", Frame3);
    Text2->setObjectName("Text2");
    Label4->setBuddy(Text2);
    AddPhoto = button("AddPhoto", "Add &Photograph", Frame3);
    AddSign = button("AddSign", "Add &Signature", Frame3);
    Label3 = label("Label3", "Signature size:  220x100 Photograph size: 100x125", Frame3);
    QPalette advice = Label3->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        advice.setColor(group, QPalette::WindowText, QColor(70, 90, 90));
    Label3->setPalette(advice);

    auto* grid = new QGridLayout(Frame3);
    grid->setHorizontalSpacing(10);
    grid->addWidget(Label4, 0, 0);
    grid->addWidget(Text2, 0, 1);
    grid->addWidget(AddPhoto, 0, 2);
    grid->addWidget(AddSign, 0, 3);
    grid->addWidget(Label3, 1, 0, 1, 4);
    grid->setColumnStretch(1, 1);

    connect(AddPhoto, &QPushButton::clicked, this, &NewUser::AddPhoto_Click);
    connect(AddSign, &QPushButton::clicked, this, &NewUser::AddSign_Click);
    return Frame3;
}

QWidget* NewUser::buildPreviews() {
    // One place for the card picture and the two previews that stand in for it while the
    // librarian is asked whether to store the chosen file.
    auto* place = new QWidget(m_workingArea);
    place->setObjectName("PreviewPlace");
    auto* stack = new QGridLayout(place);
    stack->setContentsMargins(0, 0, 0, 0);

    Image4_1 = picture("Image4_1", ":/members/card.svg", "Member card", place);
    Image4_1->setAlignment(Qt::AlignCenter);
    stack->addWidget(Image4_1, 0, 0);

    auto previewFrame = [&](const QString& name, const QString& caption, QLabel*& image,
                            const QString& imageName, const QSize& size, QLabel*& first,
                            const QString& firstName, const QString& firstText, QLabel*& second,
                            const QString& secondName, const QString& secondText) {
        QGroupBox* f = frame(name, caption, place);
        first = label(firstName, firstText, f);
        second = label(secondName, secondText, f);
        for (QLabel* l : {first, second})
            l->setWordWrap(true);
        image = label(imageName, QString(), f);
        image->setAccessibleName(caption);
        image->setFixedSize(size + QSize(4, 4));
        image->setAlignment(Qt::AlignCenter);
        image->setFrameShape(QFrame::Box);
        auto* h = new QHBoxLayout(f);
        auto* texts = new QVBoxLayout;
        texts->addWidget(first);
        texts->addWidget(second);
        texts->addStretch(1);
        h->addLayout(texts, 1);
        h->addWidget(image, 0, Qt::AlignTop);
        f->hide();
        stack->addWidget(f, 0, 0);
        return f;
    };
    Frame4 = previewFrame(
        "Frame4", "Photograph View", Image1, "Image1", PhotographSize, Label5, "Label5",
        "Photograph on the right side of these texts shows the photo which you "
        "are going to ADD.",
        Label6, "Label6", "Use 100x125 pixel size Photograph for better results.");
    Frame7 = previewFrame("Frame7", "Signature View", Image3, "Image3", SignatureSize, Label7,
                          "Label7", "Specimen Signature that will be taken for selected member.",
                          Label8, "Label8", "Use 220x100 pixel size for better results.");
    place->setMinimumHeight(PhotographSize.height() + 50);
    return place;
}

void NewUser::setTabOrders() {
    const QList<QWidget*> panel = {Text6, PasswordOK, Cloze};
    for (qsizetype i = 1; i < panel.size(); ++i)
        setTabOrder(panel[i - 1], panel[i]);
    const QList<QWidget*> work = {Text1_0, Text1_1, Text1_2, Mask1, NewRegister, AddNew,
                                  Cancel,  Backz,   List1,   Text2, AddPhoto,    AddSign};
    for (qsizetype i = 1; i < work.size(); ++i)
        setTabOrder(work[i - 1], work[i]);
}

// ---------------------------------------------------------------------------------------------
// Loading

void NewUser::Form_Load() {
    skipOnFailure(lcMembers(), "reading the last record number", [&] { ReadLastRecordID(); });
    skipOnFailure(lcMembers(), "filling the member list", [&] { FillMemberList(); });
    LockEntryFields();
    Label2->setText(QString::number(List1->currentIndex().row() + 1) + "/" +
                    QString::number(m_lines->rowCount()));
    // Only day and month are typed from now on; the box keeps the date it shows.
    m_maskYear = m_app.services.clock.today().year();
    Mask1->setInputMask(yearDateMask(m_maskYear));
    showPasswordPanel();
}

void NewUser::ReadLastRecordID() {
    qint32 last = m_app.state.lastRecordID();
    m_store.readLastRecordId(last);
    m_app.state.setLastRecordID(last);
    Mask1->setText(dates::longDate(m_app.services.clock.today()));
}

void NewUser::FillMemberList() {
    // Emptying the list first: a list that cannot be read shows no line of before.
    QSignalBlocker block(List1->selectionModel());
    m_lines->setLines({});
    m_displayedRow = -1;
    m_lines->setLines(m_store.listLines());
    m_app.state.setMemberCount(m_lines->rowCount());
}

void NewUser::LockEntryFields() {
    setEntryFieldsEnabled(false);
}

void NewUser::UnlockEntryFields() {
    setEntryFieldsEnabled(true);
}

void NewUser::setEntryFieldsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{Text1_0, Text1_1, Text1_2, Mask1})
        w->setEnabled(enabled);
}

int NewUser::LastRecordID() const {
    return m_app.state.lastRecordID();
}

QString NewUser::statusPanelText() const {
    return statusPanel->text();
}

void NewUser::setStatus(const QString& text) {
    statusPanel->setText(text);
}

void NewUser::say(const QString& text, MsgIcon icon) {
    m_app.services.messages.show(text, icon, MsgButtons::OK);
}

void NewUser::setOverwriteCheck(memberimages::OverwriteCheck check) {
    m_mayOverwrite = std::move(check);
}

// ---------------------------------------------------------------------------------------------
// The date box and the address box

// The date box as it reads, "_" in the places left blank.
QString NewUser::dateBoxText() const {
    return Mask1->displayText();
}

// A date of the year the box is fixed to keeps that mask; any other shows its own year in full.
void NewUser::showDateInBox(const QDate& date) {
    const bool sameYear = date.isValid() && date.year() == m_maskYear;
    Mask1->setInputMask(sameYear ? yearDateMask(m_maskYear) : FullDateMask);
    Mask1->setText(date.isValid() ? dates::longDate(date) : QString());
}

void NewUser::showTodayInBox() {
    Mask1->setInputMask(yearDateMask(m_maskYear));
    Mask1->setText(dates::longDate(m_app.services.clock.today()));
}

// Lines of the address are kept as CR LF, as the register stores them.
QString NewUser::addressText() const {
    QString text = Text1_2->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void NewUser::setAddressText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text1_2->setPlainText(shown);
}

// ---------------------------------------------------------------------------------------------
// Password panel and leaving

void NewUser::showPasswordPanel() {
    m_pages->setCurrentWidget(Frame5);
    Text6->setFocus();
}

void NewUser::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Every showing starts behind the password panel; a window brought back from the task bar
    // stays as it was.
    if (!event->spontaneous()) showPasswordPanel();
}

void NewUser::PasswordOK_Click() {
    const storedpassword::Verdict verdict = storedpassword::verify(m_app, Text6->text());
    if (verdict == storedpassword::Verdict::StoreUnusable) {
        say(storedpassword::unusableMessage(m_app), MsgIcon::Exclamation);
        return;
    }
    if (verdict != storedpassword::Verdict::Match) {
        say("Incorrect Current Password. Try again...", MsgIcon::Exclamation);
        Text6->selectAll();
        Text6->setFocus();
        return;
    }
    m_pages->setCurrentWidget(m_workingArea);
    // Not the list: focus there would choose its first line.
    if (NewRegister->isEnabled())
        Text1_0->setFocus();
    else
        AddNew->setFocus();
}

void NewUser::Cloze_Click() {
    leave();
}

void NewUser::Backz_Click() {
    leave();
}

void NewUser::leave() {
    AddNew->setEnabled(true);
    AddSign->setEnabled(true);
    AddPhoto->setEnabled(true);
    showPasswordPanel();
    Text6->clear();
    m_navigation.window(WindowId::Main).show();
    hide();
}

void NewUser::closeEvent(QCloseEvent* event) {
    leave();
    event->accept();
    m_navigation.unload(WindowId::NewUser);
}

// The keys that choose a line of the member list.
static bool choosesALine(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

void NewUser::showCurrentLine() {
    const QModelIndex current = List1->currentIndex();
    if (!current.isValid()) return;
    List1->selectionModel()->select(current, QItemSelectionModel::Select);
    if (current.row() != m_displayedRow) List1_Click();
}

bool NewUser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1 && event->type() == QEvent::KeyPress && !m_listKeyInProgress &&
        choosesALine(*static_cast<QKeyEvent*>(event))) {
        // The list moves first (a line it moves to shows its member as it is chosen); then the
        // line it stands on is shown, moved or not.
        m_listKeyInProgress = true;
        QCoreApplication::sendEvent(List1, event);
        m_listKeyInProgress = false;
        showCurrentLine();
        return true;
    }
    if (watched == Text1_2 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & Qt::ShiftModifier)) {
            Mask1->setFocus();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Registering

void NewUser::AddNew_Click() {
    UnlockEntryFields();
    Text1_1->clear();
    Text1_2->clear();
    m_displayedRow = -1;
    NewRegister->setEnabled(true);
    AddNew->setEnabled(false);
    Frame3->setEnabled(false);
    showTodayInBox();
    List1->setEnabled(false);
    Text1_0->setFocus();
    Text1_0->selectAll();
}

void NewUser::NewRegister_Click() {
    if (Text1_1->text().isEmpty()) {
        say("User must have a name.", MsgIcon::Exclamation);
        return;
    }
    if (Text1_2->toPlainText().isEmpty()) {
        say("User address is not filled up.", MsgIcon::Exclamation);
        return;
    }
    // The quick day/month check first; a day the month does not have (31/02, 29/02 in a common
    // year) is no date either.
    const QString dateText = dateBoxText();
    const QDate regDate = dates::CheckDayMonth(dateText) ? dates::readDayFirst(dateText) : QDate();
    if (!regDate.isValid()) {
        say("Enter a valid Date of Registration.", MsgIcon::Exclamation);
        Mask1->setFocus();
        return;
    }
    // The database would keep such an ID whole, but the drivers read it back cut at a NUL.
    if (db::idrule::hasControlCharacter(Text1_0->text())) {
        say(db::idrule::controlCharacterMessage(), MsgIcon::Exclamation);
        Text1_0->setFocus();
        return;
    }

    MemberRecord entered;
    entered.User_ID = Text1_0->text();
    entered.User_Name = Text1_1->text();
    entered.User_Address = addressText();
    entered.User_RegDate = regDate;
    MemberRecord saved;
    {
        WaitCursor wait;
        try {
            saved = m_store.add(entered);
        } catch (const AppError& e) {
            wait.release();
            if (saidAsConnectionFailure(e, m_app.services.messages)) return;
            if (MemberStore::isDuplicateId(e))
                say("User ID may have already been allotted,"
                    "\r\n"
                    "Change User ID and try again.",
                    MsgIcon::Exclamation);
            else
                say(errormessage::databaseFailure(e, lcMembers(), "registering the member"),
                    MsgIcon::Critical);
            return;
        }
    }

    // The line of the row as saved, keyed by the number the database gave it.
    m_lines->append({saved.Record_ID, saved.listLine()});
    m_app.state.setLastRecordID(saved.Record_ID);
    m_app.state.setMemberCount(m_lines->rowCount());

    say("User '" + entered.User_Name + "' Registered successfully." + "\r\n" +
            "Remeber your Registration ID: " + entered.User_ID,
        MsgIcon::Information);

    NewRegister->setEnabled(false);
    AddNew->setEnabled(true);
    Frame3->setEnabled(true);
    LockEntryFields();
    List1->setEnabled(true);
}

void NewUser::Cancel_Click() {
    NewRegister->setEnabled(false);
    AddNew->setEnabled(true);
    List1->setEnabled(true);
    Frame3->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Browsing

void NewUser::List1_Click() {
    const QModelIndex current = List1->currentIndex();
    if (!current.isValid()) return;
    LockEntryFields();
    DisplayRecord(QString::number(m_lines->recordId(current.row())));
}

void NewUser::DisplayRecord(const QString& recordNo) {
    std::optional<MemberRecord> row;
    const bool read = skipOnFailure(lcMembers(), "reading the member", [&] {
        bool ok = false;
        const qint32 recordId = recordNo.trimmed().toInt(&ok);
        if (!ok)
            throw AppError(ErrorCode::TypeMismatch,
                           "The record number \"" + recordNo + "\" is no whole number.");
        row = m_store.member(recordId);
    });
    if (read && !row) return; // no such member: nothing changes

    if (row) {
        Text1_0->setText(row->User_ID);
        Text1_1->setText(row->User_Name);
        setAddressText(row->User_Address);
        showDateInBox(row->User_RegDate);
        m_displayedRow = List1->currentIndex().row();
    }
    Label2->setText("Selected: " + QString::number(List1->currentIndex().row() + 1) + "/" +
                    QString::number(m_lines->rowCount()));
    setStatus("Displaying details of selected user.");
    if (row) Text2->setText(row->User_ID);
}

// ---------------------------------------------------------------------------------------------
// Photographs and signatures

void NewUser::AddPhoto_Click() {
    storeImage(memberimages::Kind::Photograph);
}

void NewUser::AddSign_Click() {
    storeImage(memberimages::Kind::Signature);
}

void NewUser::storeImage(memberimages::Kind kind) {
    const ImageKindTexts texts = kindTexts(kind);
    const QString id = Text2->text();

    // The ID as typed; the register says which member it is, and the image is stored under that
    // member's ID as registered.
    std::optional<QString> storedId;
    try {
        storedId = m_store.storedId(id);
    } catch (const AppError& e) {
        if (saidAsConnectionFailure(e, m_app.services.messages)) return;
        say(errormessage::databaseFailure(e, lcMembers(), "looking the member up"),
            MsgIcon::Critical);
        return;
    }
    if (!storedId) {
        say("Member with ID '" + id + "' does not exist.", MsgIcon::Exclamation);
        return;
    }
    // The ID names the image file: it must name one inside memid.
    if (!memberimages::mayStoreFor(*storedId)) {
        say("The member ID '" + id + "' cannot name an image file." + "\r\n" +
                "An ID that names a photograph or a signature must not be empty, hold \"/\", "
                "\"\\\" or a NUL character, or be \".\" or \"..\".",
            MsgIcon::Exclamation);
        return;
    }

    const std::optional<QString> chosen =
        m_app.services.files.chooseFile(m_app.applicationFolder, texts.filter);
    if (!chosen) return;
    const memberimages::CheckedPicture picture = memberimages::checkPicture(*chosen, kind);
    switch (picture.verdict) {
    case memberimages::PictureVerdict::Accepted:
        break;
    case memberimages::PictureVerdict::Unreadable:
        say(texts.notAnImage + "\r\n" + *chosen, MsgIcon::Exclamation);
        return;
    case memberimages::PictureVerdict::TooManyBytes:
        say(texts.tooManyBytes + "\r\n" + *chosen, MsgIcon::Exclamation);
        return;
    case memberimages::PictureVerdict::TooManyPixels:
        say(texts.tooManyPixels + "\r\n" + *chosen, MsgIcon::Exclamation);
        return;
    }
    showPreview(kind, picture.image);

    // The question stands clear of the preview it asks about.
    QWidget* preview = kind == memberimages::Kind::Photograph ? Frame4 : Frame7;
    const MsgAnswer answer = m_app.services.messages.showClearOf(
        QRect(preview->mapToGlobal(QPoint(0, 0)), preview->size()),
        texts.question.arg(id) + "\r\n" + "Would you like to continue?", MsgIcon::Question,
        MsgButtons::YesNoCancel);
    hidePreviews();
    if (answer != MsgAnswer::Yes) return;

    // Into memid/ on the file; into the library database on a server, for every desk.
    memberimages::MemberPictures pictures(m_app.LibConnection, m_app.applicationFolder,
                                          memberimages::isShowable);
    memberimages::StoreOutcome outcome;
    try {
        outcome = pictures.store(*storedId, kind, *chosen, m_mayOverwrite);
    } catch (const AppError& e) {
        say(errormessage::databaseFailure(e, lcMembers(), "storing the picture"),
            MsgIcon::Critical);
        return;
    }
    switch (outcome.result) {
    case memberimages::StoreResult::Stored:
        say(texts.success.arg(id.toUpper()), MsgIcon::Information);
        return;
    case memberimages::StoreResult::Protected:
        say(texts.protectedLine + "\r\n" + "To add new contact Administrator.",
            MsgIcon::Exclamation);
        return;
    case memberimages::StoreResult::NotAnImage:
        say(texts.notAnImage + "\r\n" + *chosen, MsgIcon::Exclamation);
        return;
    case memberimages::StoreResult::UnsafeId:
    case memberimages::StoreResult::Failed:
        // Ends without a message; the existing image, if any, is as it was.
        qCWarning(lcMembers).noquote()
            << "storing the image" << outcome.path << "failed:" << outcome.reason;
        return;
    }
}

// Shows the chosen picture in the preview of its kind and hides the other.
void NewUser::showPreview(memberimages::Kind kind, const QImage& image) {
    const bool photograph = kind == memberimages::Kind::Photograph;
    QLabel* view = photograph ? Image1 : Image3;
    const QSize size = photograph ? PhotographSize : SignatureSize;
    view->setPixmap(QPixmap::fromImage(
        image.size().boundedTo(size) == image.size()
            ? image
            : image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    Image4_1->hide();
    (photograph ? Frame7 : Frame4)->hide();
    (photograph ? Frame4 : Frame7)->show();
}

void NewUser::hidePreviews() {
    Frame4->hide();
    Frame7->hide();
    Image4_1->show();
}
