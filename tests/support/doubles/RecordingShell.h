#pragma once

#include "common/ShellService.h"

#include <QList>

struct ShellRequest {
    QString verb;
    QString file;
    QString parameters;
    QString workingFolder;
};

// Test double: records each request and starts nothing.
class RecordingShell : public ShellService {
public:
    bool ShellOpen(const QString& verb, const QString& file, const QString& parameters,
                   const QString& workingFolder) override {
        requests.append({verb, file, parameters, workingFolder});
        return result;
    }
    QList<ShellRequest> requests;
    bool result = true;
};
