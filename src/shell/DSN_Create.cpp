#include "shell/DSN_Create.h"

DSN_Create::DSN_Create(AppContext& app, Desk& desk, QWidget* parent) : QWidget(parent), m_app(app), m_desk(desk) {}
