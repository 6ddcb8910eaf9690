#pragma once

#include <QWidget>

class AppContext;
class Desk;

class Main : public QWidget {
    Q_OBJECT
public:
    Main(AppContext& app, Desk& desk, QWidget* parent = nullptr);

private:
    AppContext& m_app;
    Desk& m_desk;
};
