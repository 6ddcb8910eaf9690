#pragma once

#include <QString>

class AppContext;
class frmReport;

// The report program's start-up, run before its window is first shown: the period pickers, the
// letter texts, the connection and the member list, then the program's data folders. Each step
// runs even when an earlier one failed.
class ReportsStartup {
public:
    ReportsStartup(AppContext& app, frmReport& window) : m_app(app), m_window(window) {}

    // Runs the sequence. False when the run has ended in it: the caller returns at once.
    bool init();

private:
    void MakeDataFolders();

    AppContext& m_app;
    frmReport& m_window;
    QString m_documentsFolder;
};
