#include "catalogue/Navigatez.h"

Navigatez::Navigatez(AppContext& app, Desk& desk, QWidget* parent) : QMainWindow(parent), m_app(app), m_desk(desk) {}

void Navigatez::ShowCount(int) {}
