#include "shell/Session.h"

Session::Session(AppContext& app, Desk& desk, QWidget* parent) : QWidget(parent), m_app(app), m_desk(desk) {}
