#pragma once
// Holding the lines for the Messages pane for a while (see core/console_output.h).

// While one lives, texts wait in the pending list as if no sink were registered; the last one
// to go hands them on (flushPendingConsoleMessages). Opening a project holds what its reading
// writes, so that the Messages pane can be cleared of the previous project's lines once the
// new project is in without losing the new project's own.
class CConsoleHold {
public:
    CConsoleHold();
    ~CConsoleHold();
    CConsoleHold(const CConsoleHold&) = delete;
    CConsoleHold& operator=(const CConsoleHold&) = delete;
};
