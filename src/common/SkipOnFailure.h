#pragma once

#include "common/AppError.h"

#include <QLoggingCategory>
#include <exception>

// One step of a sequence whose steps each run even when the one before failed (loads,
// displays, start-up): whatever the step raises is logged under the subsystem's category and
// dropped. Returns whether the step ran through.
template <typename F>
bool skipOnFailure(const QLoggingCategory& category, const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const AppError& e) {
        qCWarning(category).noquote() << what << "skipped: error" << e.number() << e.description();
    } catch (const std::exception& e) {
        qCWarning(category).noquote() << what << "skipped:" << e.what();
    }
    return false;
}
