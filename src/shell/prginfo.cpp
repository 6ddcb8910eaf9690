#include "shell/prginfo.h"

#include "common/AppContext.h"
#include "common/AppPaths.h"
#include "common/LibraryFolder.h"
#include "common/MakerPanel.h"
#include "common/MessageService.h"
#include "common/ProgramInfoPages.h"
#include "common/ShellService.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

ProgramInfoPages::Content content(const QString& programName) {
    return {programName,
            QStringLiteral("Library management system: catalogue, members, issue and return, "
                           "listings and member reports."),
            QStringLiteral("Written and maintained by the Tarvonix Software team."),
            {{"Quirelle", ":/shell/info.svg",
              "Library management for the small institutional library: the catalogue of "
              "documents with word and date search, the register of members with photographs "
              "and specimen signatures, the ledger of issues and returns, listings and "
              "plain-text exports, and a log of the program's use.\n\nProduct page: "
              "https://tarvonix.example/quirelle"},
             {"Quirelle Reports", ":/shell/member.svg",
              "The companion report program of Quirelle: letters to members that list the "
              "documents issued against their names and not yet returned, with letter texts "
              "of your own.\n\n"
              "Product page: https://tarvonix.example/quirelle-reports"},
             {"Tarvonix Data Source Kit", ":/shell/database.svg",
              "Attaches the library database file to the data source that both programs use, "
              "and moves an installation to another database file.\n\n"
              "Product page: https://tarvonix.example/datasource"}}};
}

} // namespace

prginfo::prginfo(AppContext& app, Navigation& navigation, QWidget* parent)
    : QWidget(parent), m_app(app), m_navigation(navigation) {
    setObjectName("prginfo");
    setWindowTitle("About " + m_app.programName);
    setWindowIcon(QIcon(":/shell/info.svg"));

    m_pages = new ProgramInfoPages(content(m_app.programName), this);
    m_pages->productPicker()->setAccessibleName("Products");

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
    layout->addWidget(m_pages, 1);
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
    m_pages->showNextPicture();
}

void prginfo::hideEvent(QHideEvent* event) {
    m_pages->stopCycle();
    QWidget::hideEvent(event);
}

void prginfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_pages->startCycle();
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
    m_pages->showDescription(index);
}

void prginfo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) close();
}
