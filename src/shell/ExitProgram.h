#pragma once

class AppContext;

// The main program's one way out: closes LibConnection, appends this session's line to the
// usage log and ends the program at once through the exit service. Sets app.ended; callers
// return straight away. Once the run has ended a further call does nothing.
void ExitProgram(AppContext& app);
