#pragma once
// The narrow layer between the windows and the desktop: every modal thing
// (message box, file-open dialog, print dialog and printer, opening screen),
// the random source and the opening of files, handed to the windows by
// reference so tests can script them.

#include "core/begriffsdatei.h"
#include "core/zufallsquelle.h"

#include <QString>

#include <memory>
#include <variant>

class QIODevice;
class QWidget;
struct Versionsangaben;

// A message to the player: OK only, no icon, the application title as caption,
// plain text. Lines are joined with CR LF, as everywhere in the game's texts.
class Meldung {
public:
    virtual ~Meldung() = default;
    virtual void zeige(QWidget *eltern, const QString &text) = 0;
};

// The file-open dialog. Returns the chosen path, or an empty text on cancel.
class DateiDialog {
public:
    virtual ~DateiDialog() = default;
    virtual QString oeffnen(QWidget *eltern) = 0;
};

// The print dialog and the printer it chose, one job at a time.
class Drucker {
public:
    virtual ~Drucker() = default;
    // Shows the print dialog, without a page range; false when the player cancelled.
    virtual bool waehle(QWidget *eltern) = 0;
    // One line; a CR LF inside the text starts another. The first line begins the job.
    virtual void druckeZeile(const QString &text) = 0;
    virtual void beendeAuftrag() = 0;
};

// The opening screen, shown modally as the last step of start-up; returns
// when the player has closed it.
class Eroeffnung {
public:
    virtual ~Eroeffnung() = default;
    virtual void zeigeModal() = 0;
};

// Opens a path for the term file reader: only a regular file, without ever
// waiting on the open itself, and with no gap between the check and the open.
// Called off the window's thread, so it touches nothing of the program.
class DateiOeffner {
public:
    using Ergebnis = std::variant<std::unique_ptr<QIODevice>, Lesefehler>;
    virtual ~DateiOeffner() = default;
    // An open, unbuffered device at the file's start, or why there is none.
    virtual Ergebnis oeffne(const QString &pfad) = 0;
};

struct Plattform {
    Meldung &meldung;
    DateiDialog &dateiDialog;
    Drucker &drucker;
    Zufallsquelle &zufall;
    Eroeffnung &eroeffnung;
    const Versionsangaben &version;
    DateiOeffner &dateiOeffner;
};
