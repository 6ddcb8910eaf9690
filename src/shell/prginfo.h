#pragma once

#include <QWidget>

class AppContext;
class Desk;

class prginfo : public QWidget {
    Q_OBJECT
public:
    prginfo(AppContext& app, Desk& desk, QWidget* parent = nullptr);

private:
    AppContext& m_app;
    Desk& m_desk;
};
