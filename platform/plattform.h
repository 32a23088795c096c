#pragma once
// The narrow layer between the windows and the desktop: every modal thing
// (message box, file-open dialog, print dialog and printer, opening screen),
// the random source and the opening of files, handed to the windows by
// reference so tests can script them.

#include "core/begriffsdatei.h"
#include "core/zufallsquelle.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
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

// One printout as the printer sees it: its name in the queue and in the
// suggested PDF file name, and the column (in characters) at which a line
// too wide for the page goes on, under the text behind its label.
struct Druckauftrag {
    QString name;
    int folgespalte = 0;
};

// Why a printout was not made. The detail is what Qt, CUPS or the system
// said, as they said it, and may be empty.
struct Druckfehler {
    enum class Art {
        NichtBegonnen,  // the printer or file could not be opened
        KeinPlatz,      // the file system is full: the PDF is incomplete
        Unvollstaendig, // the PDF was not written whole, for another reason
        NimmtNichtAn,   // the queue accepts no jobs at present
        Abgelehnt,      // the queue or the print system refused the job for another reason
        KeineDatei,     // the PDF's path is a device, pipe, socket or folder: refused before the job
        VerweisOhneZiel, // the PDF's path is a link to nothing: refused, so nothing is made where it points
        KeineDruckdatei, // the queue's spool file could not be made in the temporary folder
    };
    Druckfehler(Art a, QString z, QString d = {}, int fehlernummer = 0, QString o = {})
        : art(a), ziel(std::move(z)), detail(std::move(d)), systemfehler(fehlernummer), ordner(std::move(o))
    {
    }
    Art art;
    QString ziel; // the printer's or the file's name
    QString detail;
    int systemfehler; // the errno of the call that failed, where the system was asked
    QString ordner;   // for KeineDruckdatei: the temporary folder
    QString verweisziel; // for VerweisOhneZiel: where the link points
};

// The print dialog and the printer it chose, one job at a time. Each job
// starts from the system's default printer and one copy.
class Drucker {
public:
    virtual ~Drucker() = default;
    // Shows the print dialog, without a page range; false when the player cancelled.
    virtual bool waehle(QWidget *eltern, const Druckauftrag &auftrag) = 0;
    // One line; a CR LF inside the text starts another. The first line begins the job.
    virtual void druckeZeile(const QString &text) = 0;
    // The beginning of a line, which the next druckeZeilenteil or druckeZeile
    // goes on with as if they were one text: a long line comes in slices, so
    // that no single call lays out more than a slice of it.
    virtual void druckeZeilenteil(const QString &teil) = 0;
    // Sends the job; says why when it was not made.
    virtual std::optional<Druckfehler> beendeAuftrag() = 0;
    // Pages the job has begun so far.
    virtual int seiten() const = 0;
    // Ends the job without printing anything: no job reaches the printer,
    // and a file this job wrote is removed.
    virtual void brichAuftragAb() = 0;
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
    // One of its own for a reading thread, which may outlive the window and
    // every object of the program.
    virtual std::unique_ptr<DateiOeffner> kopie() const = 0;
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
