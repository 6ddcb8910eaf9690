#pragma once

#include "common/ExitService.h"

// Test double: counts the ends instead of ending the process.
class RecordingExit : public ExitService {
public:
    void end() override { ++count; }
    int count = 0;
};
