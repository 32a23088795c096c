#pragma once
// Ending on a signal from outside (a session's end, kill, Ctrl+C) the way a
// closed window ends the program: through the event loop, so that work under
// way is ended cleanly and a printout's spool file removed, rather than cut
// off. The window's thread may be stuck (a print dialog asking a dead print
// server): a second signal then ends the program as the signal would.

#include <functional>

// Runs beenden from the event loop after SIGTERM, SIGINT or SIGHUP, each
// unless it was ignored when the program started; any of them a second time
// takes its default action at once. Call once.
void beendeBeiSignal(std::function<void()> beenden);

// For after the event loop has returned, when nothing would run beenden any
// more: those signals end the program at once again, as by default, so that a
// teardown that never returns can still be ended from outside. A signal
// ignored at start stays ignored.
void endeBeiSignalSofort();
