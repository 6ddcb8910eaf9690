#pragma once

#include "common/Clock.h"

// Test double: a clock that stands still until told to move.
class FixedClock : public Clock {
public:
    explicit FixedClock(QDateTime start = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)))
        : m_now(std::move(start)) {}
    QDateTime now() const override { return m_now; }
    double monotonicMilliseconds() const override { return m_monotonic; }

    void set(const QDateTime& now) { m_now = now; }
    void advanceSeconds(qint64 s) {
        m_now = m_now.addSecs(s);
        m_monotonic += s * 1000.0;
    }
    void advanceMilliseconds(double ms) {
        m_now = m_now.addMSecs(qint64(ms));
        m_monotonic += ms;
    }

private:
    QDateTime m_now;
    double m_monotonic = 1000.0;
};
