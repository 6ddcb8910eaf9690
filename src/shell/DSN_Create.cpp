#include "shell/DSN_Create.h"

#include "common/AppContext.h"
#include "common/FileChooser.h"
#include "shell/DataSourceCreation.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DSN_Create::DSN_Create(AppContext& app, Navigation& navigation, QWidget* parent)
    : QWidget(parent), m_app(app), m_navigation(navigation) {
    setObjectName("DSN_Create");
    setWindowTitle("Create_DSN");
    setWindowIcon(QIcon(":/shell/database.svg"));

    auto* Label3 = new QLabel("CREATE/ CONFIGURE YOUR DATA SOURCE", this);
    Label3->setObjectName("Label3");
    QFont title = Label3->font();
    title.setPointSize(13);
    title.setBold(true);
    Label3->setFont(title);
    Label3->setAlignment(Qt::AlignCenter);

    auto* picture = new QLabel(this);
    picture->setPixmap(QIcon(":/shell/database.svg").pixmap(QSize(56, 56)));

    auto* Label2 = new QLabel("Name User DSN", this);
    Label2->setObjectName("Label2");
    Text2 = new QLineEdit("TarvonixLib", this);
    Text2->setObjectName("Text2");
    Text2->setEnabled(false);

    auto* Label1 = new QLabel("Select Database File", this);
    Label1->setObjectName("Label1");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setMinimumWidth(320);
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);

    auto* LocateDB = new QPushButton("Browse", this);
    LocateDB->setObjectName("LocateDB");
    auto* CreateUserDSN = new QPushButton("Create User DSN", this);
    CreateUserDSN->setObjectName("CreateUserDSN");
    CreateUserDSN->setDefault(true);
    connect(LocateDB, &QPushButton::clicked, this, &DSN_Create::LocateDB_Click);
    connect(CreateUserDSN, &QPushButton::clicked, this, &DSN_Create::CreateUserDSN_Click);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(18, 16, 18, 16);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->addWidget(picture, 0, 0, Qt::AlignCenter);
    grid->addWidget(Label3, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(Text1, 2, 1);
    grid->addWidget(LocateDB, 2, 2);
    grid->addWidget(CreateUserDSN, 3, 1, 1, 2, Qt::AlignRight);
}

void DSN_Create::CreateUzerDSN() {
    dsncreation::CreateUzerDSN(m_app);
}

void DSN_Create::LocateDB_Click() {
    const auto chosen = m_app.services.files.chooseFile(m_app.applicationFolder,
                                                        "MS Access file (*.mdb,*.mde)|*.mdb;*.mde");
    // A cancelled dialog puts back the path chosen before (empty at first).
    if (chosen) m_chosenPath = *chosen;
    Text1->setText(m_chosenPath);
}

void DSN_Create::CreateUserDSN_Click() {
    dsncreation::CreateUserDSN(m_app, Text1->text());
}
