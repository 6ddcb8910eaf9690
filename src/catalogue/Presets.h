#pragma once

#include <QWidget>

class AppContext;
class Desk;

class Presets : public QWidget {
    Q_OBJECT
public:
    Presets(AppContext& app, Desk& desk, QWidget* parent = nullptr);

private:
    AppContext& m_app;
    Desk& m_desk;
};
