#include "shell/Main.h"

Main::Main(AppContext& app, Desk& desk, QWidget* parent) : QWidget(parent), m_app(app), m_desk(desk) {}
