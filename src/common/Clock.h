#pragma once

#include <QDateTime>

// Local date and time, and a monotonic millisecond clock for measuring durations.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    virtual double monotonicMilliseconds() const = 0;
};
