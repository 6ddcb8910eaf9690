#pragma once

// Ends the program at once, with no further close handling of any window. Callers return
// straight after calling it (in tests the recording double does not end the process).
class ExitService {
public:
    virtual ~ExitService() = default;
    virtual void end() = 0;
};
