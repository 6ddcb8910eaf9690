#pragma once

#include "common/AppConfig.h"
#include "common/LibraryState.h"
#include "db/Connection.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class MessageService;
class FileChooser;
class ShellService;
class Clock;
class SettingsStore;
class ExitService;

// The services a program runs on; production ones in main, scripted ones in tests.
struct Services {
    MessageService& messages;
    FileChooser& files;
    ShellService& shell;
    Clock& clock;
    SettingsStore& settings;
    ExitService& exit;
};

// The program-wide values of one run, owned by main and handed to every window. No window
// reads a global.
class AppContext {
public:
    AppContext(Services services, QString programName, QString applicationFolder)
        : services(services), programName(std::move(programName)),
          applicationFolder(std::move(applicationFolder)),
          config(services.settings, this->programName) {}

    Services services;
    const QString programName;          // "Quirelle" or "Quirelle Reports": folders, settings
    QString programTitle = programName; // title of message boxes
    const QString applicationFolder;    // holds the database file, populib.ppl, LibSets.txt
    AppConfig config;

    db::Connection LibConnection;
    QString CurrentPassword; // the stored form (a hash), see common/AccessPassword.h
    // The program-wide counts (CatalogueCount, LastRecordNo, ...), with change signals for the
    // captions that show them.
    LibraryState state;
    QString ResultsFolder;
    QDateTime SessionStart;
    int SessionNumber = 0;
    QStringList MonthNames;

    // New-entry presets (LibSets.txt)
    QStringList PresetValues = QStringList(16, QString()); // slots 0..15
    QString DocIdPrefix;
    QStringList DocumentClasses; // entries read, the ending empty one included
    QStringList DocumentTypes;

    // Set once ExitProgram has ended the run: code after an exit path returns at once.
    bool ended = false;
};
