#pragma once

#include <QWidget>

class AppContext;
class Desk;

class Session : public QWidget {
    Q_OBJECT
public:
    Session(AppContext& app, Desk& desk, QWidget* parent = nullptr);

private:
    AppContext& m_app;
    Desk& m_desk;
};
