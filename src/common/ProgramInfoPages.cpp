#include "common/ProgramInfoPages.h"

#include "common/MakerPanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* text(const QString& content, QWidget* parent, bool bold = false, int pointSize = 0) {
    auto* label = new QLabel(content, parent);
    // The program's name and the pages' lines read as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setBold(bold);
    if (pointSize > 0) f.setPointSize(pointSize);
    label->setFont(f);
    return label;
}

} // namespace

ProgramInfoPages::ProgramInfoPages(const Content& content, QWidget* parent)
    : QTabWidget(parent), m_products(content.products) {
    setObjectName(QStringLiteral("SSTab1"));

    auto* program = new QWidget;
    auto* programRow = new QHBoxLayout(program);
    Image1 = new QLabel(program);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignTop);
    auto* programText = new QVBoxLayout;
    auto* name = text(content.programName, program, true, 16);
    name->setObjectName(QStringLiteral("Label1"));
    auto* version = text(QStringLiteral("Version " QUIRELLE_VERSION), program, true);
    version->setObjectName(QStringLiteral("Label2"));
    programText->addWidget(name);
    programText->addWidget(version);
    programText->addWidget(text(content.summary, program));
    programText->addWidget(
        text(QStringLiteral("Copyright \u00a9 Tarvonix Software. All rights reserved."), program));
    programText->addStretch();
    programRow->addWidget(Image1);
    programRow->addLayout(programText, 1);
    addTab(program, QStringLiteral("Program"));

    auto* contact = new QWidget;
    auto* contactRow = new QHBoxLayout(contact);
    m_logo = new QLabel(contact);
    m_logo->setPixmap(MakerPanel::logoPixmap(72));
    m_logo->setAlignment(Qt::AlignTop);
    contactRow->addWidget(m_logo);
    auto* contactText = new QVBoxLayout;
    contactRow->addLayout(contactText, 1);
    contactText->addWidget(text(QStringLiteral("Tarvonix Software"), contact, true, 13));
    contactText->addWidget(
        text(QStringLiteral("14 Lantern Row, Millbrook Business Park"), contact));
    contactText->addWidget(text(QStringLiteral("E-mail: support@tarvonix.example"), contact));
    contactText->addWidget(text(QStringLiteral("Phone: +44 20 7946 0321"), contact));
    contactText->addWidget(text(QStringLiteral("Web: https://tarvonix.example/"), contact));
    if (!content.contactNote.isEmpty()) contactText->addWidget(text(content.contactNote, contact));
    contactText->addStretch();
    addTab(contact, QStringLiteral("Contact"));

    auto* products = new QWidget;
    auto* productsColumn = new QVBoxLayout(products);
    Combo1 = new QComboBox(products);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (const Product& p : m_products)
        Combo1->addItem(QIcon(QString::fromLatin1(p.picture)), QString::fromLatin1(p.name));
    Text1 = new QTextEdit(products);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Product description"));
    Text1->setReadOnly(true);
    productsColumn->addWidget(Combo1);
    productsColumn->addWidget(Text1, 1);
    addTab(products, QStringLiteral("Products"));
    connect(Combo1, &QComboBox::currentIndexChanged, this, &ProgramInfoPages::showDescription);
    showDescription(0);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1800);
    connect(Timer1, &QTimer::timeout, this, &ProgramInfoPages::showNextPicture);
    showNextPicture();
}

void ProgramInfoPages::startCycle() {
    Timer1->start();
}

void ProgramInfoPages::stopCycle() {
    Timer1->stop();
}

void ProgramInfoPages::showNextPicture() {
    if (m_products.empty()) return;
    Image1->setPixmap(
        QIcon(QString::fromLatin1(m_products[m_picture].picture)).pixmap(QSize(72, 72)));
    m_picture = (m_picture + 1) % int(m_products.size());
}

void ProgramInfoPages::showDescription(int index) {
    if (index < 0 || index >= int(m_products.size())) return;
    Text1->setPlainText(QString::fromLatin1(m_products[index].description));
}
