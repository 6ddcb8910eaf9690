#pragma once

#include <QWidget>

class AppContext;
class Desk;

class DSN_Create : public QWidget {
    Q_OBJECT
public:
    DSN_Create(AppContext& app, Desk& desk, QWidget* parent = nullptr);

private:
    AppContext& m_app;
    Desk& m_desk;
};
