#include "catalogue/NewEntry.h"

NewEntry::NewEntry(AppContext& app, Desk& desk, QWidget* parent) : QMainWindow(parent), m_app(app), m_desk(desk) {}

void NewEntry::ShowCount(int) {}
void NewEntry::Resetz_Click() {}
void NewEntry::setDefaults() {}
