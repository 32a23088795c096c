#pragma once
// Ending on a signal from outside (a session's end, kill, Ctrl+C) the way a
// closed window ends the program: through the event loop, so that a printout
// under way is finished and its spool file removed, rather than cut off.

#include <functional>

// Runs beenden from the event loop after SIGTERM, SIGINT or SIGHUP, each
// unless it was ignored when the program started. Call once.
void beendeBeiSignal(std::function<void()> beenden);

// For after the event loop has returned, when nothing would run beenden any
// more: those signals end the program at once again, as by default, so that a
// teardown that never returns can still be ended from outside. A signal
// ignored at start stays ignored.
void endeBeiSignalSofort();
