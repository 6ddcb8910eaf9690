#include "shell/DSN_Create.h"

#include "common/AppContext.h"
#include "common/FileChooser.h"
#include "shell/DataSourceCreation.h"
#include "ui_DSN_Create.h"

#include <QPushButton>

DSN_Create::DSN_Create(AppContext& app, Navigation& navigation, QWidget* parent)
    : QWidget(parent), m_app(app), m_navigation(navigation),
      ui(std::make_unique<Ui::DSN_Create>()) {
    ui->setupUi(this);
    // The drawing is scaled to the size the window shows it at.
    ui->picture->setPixmap(QIcon(":/shell/database.svg").pixmap(QSize(56, 56)));
    connect(ui->LocateDB, &QPushButton::clicked, this, &DSN_Create::LocateDB_Click);
    connect(ui->CreateUserDSN, &QPushButton::clicked, this, &DSN_Create::CreateUserDSN_Click);
}

DSN_Create::~DSN_Create() = default;

void DSN_Create::CreateUzerDSN() {
    dsncreation::CreateUzerDSN(m_app);
}

void DSN_Create::LocateDB_Click() {
    const auto chosen = m_app.services.files.chooseFile(m_app.applicationFolder,
                                                        "MS Access file (*.mdb,*.mde)|*.mdb;*.mde");
    // A cancelled dialog puts back the path chosen before (empty at first).
    if (chosen) m_chosenPath = *chosen;
    ui->Text1->setText(m_chosenPath);
}

void DSN_Create::CreateUserDSN_Click() {
    dsncreation::CreateUserDSN(m_app, ui->Text1->text());
}
