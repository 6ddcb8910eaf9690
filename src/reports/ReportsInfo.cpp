#include "reports/ReportsInfo.h"

#include "common/AppContext.h"
#include "common/MakerPanel.h"
#include "common/ProgramInfoPages.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// This program first: it is the one the window is about.
ProgramInfoPages::Content content(const QString& programName) {
    return {programName,
            QStringLiteral("Report letters to library members: the documents out against each "
                           "name, and for how long."),
            QString(),
            {{"Quirelle Reports", ":/shell/member.svg",
              "Letters to library members that list the documents issued against their names "
              "and not yet returned, with the time each has been out. The library's own letter "
              "texts are kept between runs; every letter can be viewed, printed and saved under "
              "a dated name.\n\n"
              "Product page: https://tarvonix.example/quirelle-reports"},
             {"Quirelle", ":/shell/info.svg",
              "Library management for the small institutional library: the catalogue of "
              "documents with word and date search, the register of members, the ledger of "
              "issues and returns, listings and plain-text exports.\n\nProduct page: "
              "https://tarvonix.example/quirelle"},
             {"Tarvonix Data Source Kit", ":/shell/database.svg",
              "Attaches the library database file to the data source that both programs use.\n\n"
              "Product page: https://tarvonix.example/datasource"}}};
}

} // namespace

ReportsInfo::ReportsInfo(AppContext& app, QWidget* parent)
    : QWidget(parent, Qt::Window), m_app(app) {
    setObjectName(QStringLiteral("prginfo"));
    setWindowTitle(QStringLiteral("About ") + m_app.programName);
    setWindowIcon(QIcon(MakerPanel::logoPixmap(64)));

    m_pages = new ProgramInfoPages(content(m_app.programName), this);
    m_pages->picture()->setAccessibleName(QStringLiteral("Product picture"));
    m_pages->logo()->setAccessibleName(QStringLiteral("Tarvonix Software logo"));
    m_pages->productPicker()->setAccessibleName(QStringLiteral("Product"));

    auto* Close = new QPushButton(QStringLiteral("Close"), this);
    Close->setObjectName(QStringLiteral("Close"));
    connect(Close, &QPushButton::clicked, this, &ReportsInfo::Close_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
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
    m_pages->showNextPicture();
}

void ReportsInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_pages->startCycle();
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
    m_pages->stopCycle();
    QWidget::hideEvent(event);
}

void ReportsInfo::Close_Click() {
    close();
}

void ReportsInfo::Combo1_Click(int index) {
    m_pages->showDescription(index);
}

void ReportsInfo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) close();
}
