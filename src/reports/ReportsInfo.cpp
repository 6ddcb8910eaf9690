#include "reports/ReportsInfo.h"

#include "common/AppContext.h"
#include "common/MakerPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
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

// This program first: it is the one the window is about.
const Product Products[] = {
    {"Quirelle Reports", ":/shell/member.svg",
     "Letters to library members that list the documents issued against their names and not "
     "yet returned, with the time each has been out. The library's own letter texts are kept "
     "between runs; every letter can be viewed, printed and saved under a dated name.\n\n"
     "Product page: https://tarvonix.example/quirelle-reports"},
    {"Quirelle", ":/shell/info.svg",
     "Library management for the small institutional library: the catalogue of documents with "
     "word and date search, the register of members, the ledger of issues and returns, "
     "listings and plain-text exports.\n\nProduct page: https://tarvonix.example/quirelle"},
    {"Tarvonix Data Source Kit", ":/shell/database.svg",
     "Attaches the library database file to the data source that both programs use.\n\n"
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

ReportsInfo::ReportsInfo(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Window), m_app(app) {
    setObjectName(QStringLiteral("prginfo"));
    setWindowTitle(QStringLiteral("About ") + m_app.programName);
    setWindowIcon(QIcon(MakerPanel::logoPixmap(64)));

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));

    auto* program = new QWidget;
    auto* programRow = new QHBoxLayout(program);
    Image1 = new QLabel(program);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignTop);
    Image1->setAccessibleName(QStringLiteral("Product picture"));
    auto* programText = new QVBoxLayout;
    auto* name = text(m_app.programName, program, true, 16);
    name->setObjectName(QStringLiteral("Label1"));
    auto* version = text(QStringLiteral("Version " QUIRELLE_VERSION), program, true);
    version->setObjectName(QStringLiteral("Label2"));
    programText->addWidget(name);
    programText->addWidget(version);
    programText->addWidget(text(QStringLiteral("Report letters to library members: the documents "
                                               "out against each name, and for how long."),
                                program));
    programText->addWidget(
        text(QStringLiteral("Copyright \u00a9 Tarvonix Software. All rights reserved."), program));
    programText->addStretch();
    programRow->addWidget(Image1);
    programRow->addLayout(programText, 1);
    tabs->addTab(program, QStringLiteral("Program"));

    auto* contact = new QWidget;
    auto* contactRow = new QHBoxLayout(contact);
    auto* logo = new QLabel(contact);
    logo->setPixmap(MakerPanel::logoPixmap(72));
    logo->setAlignment(Qt::AlignTop);
    logo->setAccessibleName(QStringLiteral("Tarvonix Software logo"));
    contactRow->addWidget(logo);
    auto* contactText = new QVBoxLayout;
    contactRow->addLayout(contactText, 1);
    contactText->addWidget(text(QStringLiteral("Tarvonix Software"), contact, true, 13));
    contactText->addWidget(
        text(QStringLiteral("14 Lantern Row, Millbrook Business Park"), contact));
    contactText->addWidget(text(QStringLiteral("E-mail: support@tarvonix.example"), contact));
    contactText->addWidget(text(QStringLiteral("Phone: +44 20 7946 0321"), contact));
    contactText->addWidget(text(QStringLiteral("Web: https://tarvonix.example/"), contact));
    contactText->addStretch();
    tabs->addTab(contact, QStringLiteral("Contact"));

    auto* products = new QWidget;
    auto* productsColumn = new QVBoxLayout(products);
    Combo1 = new QComboBox(products);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("Product"));
    for (const Product& p : Products)
        Combo1->addItem(QIcon(QString::fromLatin1(p.picture)), QString::fromLatin1(p.name));
    Text1 = new QTextEdit(products);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Product description"));
    Text1->setReadOnly(true);
    productsColumn->addWidget(Combo1);
    productsColumn->addWidget(Text1, 1);
    tabs->addTab(products, QStringLiteral("Products"));
    connect(Combo1, &QComboBox::currentIndexChanged, this, &ReportsInfo::Combo1_Click);
    Combo1_Click(0);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1800);
    connect(Timer1, &QTimer::timeout, this, &ReportsInfo::Timer1_Timer);
    Timer1_Timer();

    auto* Close = new QPushButton(QStringLiteral("Close"), this);
    Close->setObjectName(QStringLiteral("Close"));
    connect(Close, &QPushButton::clicked, this, &ReportsInfo::Close_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(Close, 0, Qt::AlignRight);
    resize(440, 300);
}

void ReportsInfo::ShowBeside(QWidget* caller) {
    m_caller = caller;
    show();
    raise();
    activateWindow();
}

void ReportsInfo::Timer1_Timer() {
    Image1->setPixmap(
        QIcon(QString::fromLatin1(Products[m_picture].picture)).pixmap(QSize(72, 72)));
    m_picture = (m_picture + 1) % int(std::size(Products));
}

void ReportsInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Timer1->start();
    if (!event->spontaneous() && m_caller) {
        QPoint place(m_caller->frameGeometry().right() + 8, m_caller->frameGeometry().top());
        if (const QScreen* screen = m_caller->screen()) {
            const QRect area = screen->availableGeometry();
            place.setX(qBound(area.left(), place.x(), area.right() - width()));
            place.setY(qBound(area.top(), place.y(), area.bottom() - height()));
        }
        move(place);
    }
    m_caller = nullptr;
}

void ReportsInfo::hideEvent(QHideEvent* event) {
    Timer1->stop();
    QWidget::hideEvent(event);
}

void ReportsInfo::Close_Click() {
    close();
}

void ReportsInfo::Combo1_Click(int index) {
    if (index < 0 || index >= int(std::size(Products))) return;
    Text1->setPlainText(QString::fromLatin1(Products[index].description));
}

void ReportsInfo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) close();
}
