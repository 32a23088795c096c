#pragma once
// Reads a term file off the window's thread, so that a file that hangs on
// read (a stuck network mount) never freezes the window. A normal file comes
// back at once; one that takes longer than half a second brings up a small
// dialog with "Abbrechen".

#include "core/begriffsdatei.h"

#include <optional>

class DateiOeffner;
class QString;
class QWidget;

// Returns once the file is read, or nothing when the player cancelled; a
// cancelled read may go on in the background, but nothing of it reaches the game.
// The opener must live as long as the program: a stuck read may outlast the call.
std::optional<Leseergebnis> ladeImHintergrund(QWidget *eltern, DateiOeffner &oeffner, const QString &pfad,
                                              const QString &titel);
