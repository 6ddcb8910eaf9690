#pragma once

#include <QMainWindow>

class AppContext;
class Desk;

class Navigatez : public QMainWindow {
    Q_OBJECT
public:
    Navigatez(AppContext& app, Desk& desk, QWidget* parent = nullptr);

    // The catalogue count in Label2 and in the first status panel.
    void ShowCount(int count);

private:
    AppContext& m_app;
    Desk& m_desk;
};
