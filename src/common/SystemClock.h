#pragma once

#include "common/Clock.h"

#include <QElapsedTimer>

class SystemClock : public Clock {
public:
    SystemClock() { m_timer.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    double monotonicMilliseconds() const override { return m_timer.nsecsElapsed() / 1e6; }

private:
    QElapsedTimer m_timer;
};
