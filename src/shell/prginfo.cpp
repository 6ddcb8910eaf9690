#include "shell/prginfo.h"

#include "common/AppContext.h"
#include "common/AppPaths.h"
#include "common/LibraryFolder.h"
#include "common/MakerPanel.h"
#include "common/MessageService.h"
#include "common/ShellService.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct Product {
    const char* name;
    const char* picture;
    const char* description;
};

const Product Products[] = {
    {"Quirelle", ":/shell/info.svg",
     "Library management for the small institutional library: the catalogue of documents with "
     "word and date search, the register of members with photographs and specimen signatures, "
     "the ledger of issues and returns, listings and plain-text exports, and a log of the "
     "program's use.\n\nProduct page: https://tarvonix.example/quirelle"},
    {"Quirelle Reports", ":/shell/member.svg",
     "The companion report program of Quirelle: letters to members that list the documents "
     "issued against their names and not yet returned, with letter texts of your own.\n\n"
     "Product page: https://tarvonix.example/quirelle-reports"},
    {"Tarvonix Data Source Kit", ":/shell/database.svg",
     "Attaches the library database file to the data source that both programs use, and "
     "moves an installation to another database file.\n\n"
     "Product page: https://tarvonix.example/datasource"},
};

QLabel* text(const QString& content, QWidget* parent, bool bold = false, int pointSize = 0) {
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setBold(bold);
    if (pointSize > 0) f.setPointSize(pointSize);
    label->setFont(f);
    return label;
}

} // namespace

prginfo::prginfo(AppContext& app, Navigation& navigation, QWidget* parent)
    : QWidget(parent), m_app(app), m_navigation(navigation) {
    setObjectName("prginfo");
    setWindowTitle("About " + m_app.programName);
    setWindowIcon(QIcon(":/shell/info.svg"));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("SSTab1");

    auto* program = new QWidget;
    auto* programLayout = new QHBoxLayout(program);
    Image1 = new QLabel(program);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignTop);
    Timer1_Timer();
    auto* programText = new QVBoxLayout;
    auto* name = text(m_app.programName, program, true, 16);
    name->setObjectName("Label1");
    auto* version = text("Version " QUIRELLE_VERSION, program, true);
    version->setObjectName("Label2");
    programText->addWidget(name);
    programText->addWidget(version);
    programText->addWidget(text("Library management system: catalogue, members, issue and "
                                "return, listings and member reports.",
                                program));
    programText->addWidget(
        text("Copyright \u00a9 Tarvonix Software. All rights reserved.", program));
    programText->addStretch();
    programLayout->addWidget(Image1);
    programLayout->addLayout(programText, 1);
    tabs->addTab(program, "Program");

    auto* contact = new QWidget;
    auto* contactRow = new QHBoxLayout(contact);
    auto* logo = new QLabel(contact);
    logo->setPixmap(MakerPanel::logoPixmap(72));
    logo->setAlignment(Qt::AlignTop);
    contactRow->addWidget(logo);
    auto* contactLayout = new QVBoxLayout;
    contactRow->addLayout(contactLayout, 1);
    contactLayout->addWidget(text("Tarvonix Software", contact, true, 13));
    contactLayout->addWidget(text("14 Lantern Row, Millbrook Business Park", contact));
    contactLayout->addWidget(text("E-mail: support@tarvonix.example", contact));
    contactLayout->addWidget(text("Phone: +44 20 7946 0321", contact));
    contactLayout->addWidget(text("Web: https://tarvonix.example/", contact));
    contactLayout->addWidget(
        text("Written and maintained by the Tarvonix Software team.", contact));
    contactLayout->addStretch();
    tabs->addTab(contact, "Contact");

    auto* products = new QWidget;
    auto* productsLayout = new QVBoxLayout(products);
    Combo1 = new QComboBox(products);
    Combo1->setObjectName("Combo1");
    for (const Product& p : Products)
        Combo1->addItem(QIcon(p.picture), p.name);
    Text1 = new QTextEdit(products);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setAccessibleName("Product description");
    Combo1->setAccessibleName("Products");
    productsLayout->addWidget(Combo1);
    productsLayout->addWidget(Text1, 1);
    tabs->addTab(products, "Products");
    connect(Combo1, &QComboBox::currentIndexChanged, this, &prginfo::Combo1_Click);
    Combo1_Click(0);

    // The program tab's picture cycles through the products' pictures while the window is open.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1800);
    connect(Timer1, &QTimer::timeout, this, &prginfo::Timer1_Timer);

    auto* Guide = new QPushButton("User &Guide", this);
    Guide->setObjectName("Guide");
    Guide->setToolTip("Open the user guide in the web browser");
    connect(Guide, &QPushButton::clicked, this, &prginfo::Guide_Click);

    auto* Close = new QPushButton("Close", this);
    Close->setObjectName("Close");
    connect(Close, &QPushButton::clicked, this, &prginfo::Close_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Guide);
    buttons->addStretch(1);
    buttons->addWidget(Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
    resize(440, 300);
}

void prginfo::ShowBeside(QWidget* caller) {
    m_caller = caller;
    show();
    raise();
    activateWindow();
}

void prginfo::Timer1_Timer() {
    Image1->setPixmap(QIcon(Products[m_picture].picture).pixmap(QSize(72, 72)));
    m_picture = (m_picture + 1) % int(std::size(Products));
}

void prginfo::hideEvent(QHideEvent* event) {
    Timer1->stop();
    QWidget::hideEvent(event);
}

void prginfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Timer1->start();
    if (!event->spontaneous()) placeBeside(m_caller ? m_caller : QApplication::activeWindow());
    m_caller = nullptr;
}

void prginfo::placeBeside(const QWidget* caller) {
    if (!caller || caller == this) return;
    const QRect beside = caller->frameGeometry();
    QPoint place(beside.right() + 8, beside.top());
    if (const QScreen* screen = caller->screen()) {
        const QRect area = screen->availableGeometry();
        if (place.x() + width() > area.right()) place.setX(area.right() - width());
        if (place.y() + height() > area.bottom()) place.setY(area.bottom() - height());
        place.setX(qMax(place.x(), area.left()));
        place.setY(qMax(place.y(), area.top()));
    }
    move(place);
}

void prginfo::Guide_Click() {
    const QString guide = paths::userGuide();
    if (guide.isEmpty()) {
        m_app.services.messages.show(
            "The user guide is not installed: it belongs in the folder '" +
                QDir::toNativeSeparators(paths::join(
                    libraryfolder::shippedDataFolder(paths::programFolder()), "guide")) +
                "'.",
            MsgIcon::Exclamation, MsgButtons::OK);
        return;
    }
    m_app.services.shell.ShellOpen("open", guide, "", "");
}

void prginfo::Close_Click() {
    close();
}

void prginfo::Combo1_Click(int index) {
    if (index < 0 || index >= int(std::size(Products))) return;
    Text1->setPlainText(Products[index].description);
}

void prginfo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) close();
}
