#include "catalogue/Presets.h"

Presets::Presets(AppContext& app, Desk& desk, QWidget* parent) : QWidget(parent), m_app(app), m_desk(desk) {}
