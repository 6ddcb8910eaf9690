#include "common/ProcessExit.h"

#include <cstdio>
#include <unistd.h>

void ProcessExit::end() {
    // No destructors and no close handling of other windows: the run ends here.
    std::fflush(nullptr);
    ::_exit(0);
}
