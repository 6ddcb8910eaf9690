#include "shell/prginfo.h"

prginfo::prginfo(AppContext& app, Desk& desk, QWidget* parent) : QWidget(parent), m_app(app), m_desk(desk) {}
