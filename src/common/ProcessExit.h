#pragma once

#include "common/ExitService.h"

// Production exit: flushes the standard streams and ends the process immediately.
class ProcessExit : public ExitService {
public:
    void end() override;
};
