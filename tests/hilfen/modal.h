#pragma once
// Acting on a real modal window from inside its nested event loop. The
// watcher belongs to a context object of the test and has a deadline: it ends
// with that object, or fails the test when no fitting window came in time, so
// it can never reach into the next test's box or a dead test's locals.

#include <QObject>
#include <QWidget>

#include <chrono>
#include <functional>

namespace Hilfen {

inline constexpr std::chrono::seconds modalFrist{20};

// Calls `tue` with the active modal widget each time one is up, until it
// returns true (the window was the one it waited for and it acted).
void beiModalemFenster(QObject &kontext, std::function<bool(QWidget *)> tue,
                       std::chrono::milliseconds frist = modalFrist);

// Accepts the next modal box once it is up, after letting the test look at
// it: a message box by its OK button, anything else by closing it.
void schliesseModalBox(QObject &kontext, std::function<void(QWidget *)> ansehen);

} // namespace Hilfen
