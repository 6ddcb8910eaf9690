#pragma once

#include <QWidget>

class AppContext;
class Navigation;
class QLabel;
class QLineEdit;
class QPushButton;

// Attaches a database file to the user data source; the first-run registration runs from
// here too, without showing the window.
class DSN_Create : public QWidget {
    Q_OBJECT
public:
    DSN_Create(AppContext& app, Navigation& navigation, QWidget* parent = nullptr);

    void CreateUzerDSN();
    void LocateDB_Click();
    void CreateUserDSN_Click();

private:
    AppContext& m_app;
    Navigation& m_navigation;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QString m_chosenPath;
};
