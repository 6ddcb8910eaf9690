#pragma once

#include <QMainWindow>

class AppContext;
class Desk;

class NewEntry : public QMainWindow {
    Q_OBJECT
public:
    NewEntry(AppContext& app, Desk& desk, QWidget* parent = nullptr);

    // The catalogue count under "TOTAL RECORDS".
    void ShowCount(int count);
    void Resetz_Click();
    void setDefaults();

private:
    AppContext& m_app;
    Desk& m_desk;
};
