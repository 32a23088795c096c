#pragma once
// The main window on the scripted fakes, started as the program starts it,
// and driven as a player drives it: menu items only while they are offered,
// term files through the file dialog. The message box, the printer and the
// random source may be real ones instead.

#include "hilfen/fakes.h"

#include "ui/frm_quisen.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QLineEdit;
class QPushButton;

// Every control and menu item by its object name, in the order of the menus and the form.
extern const QStringList alleElemente;

struct Spiel {
    explicit Spiel(Meldung *echteMeldung = nullptr, Drucker *echterDrucker = nullptr,
                   Zufallsquelle *echterZufall = nullptr);
    Spiel(const Spiel &) = delete;
    Spiel &operator=(const Spiel &) = delete;

    template <typename T> T *finde(const QString &name) const { return fenster.findChild<T *>(name); }
    QLineEdit *text(const QString &name) const;
    QPushButton *knopf() const;

    // A round whose first draw is row r * Anzahl + 1.
    bool neueRunde(float r = 0.0f);
    // Chooses a menu item as a player can: only when it is offered.
    bool waehle(const QString &name);
    // A term file in the fixture's folder, a new one each time.
    QString schreibe(const QByteArray &inhalt);
    // Loads those bytes through the menu, the dialog and the real opener.
    bool lade(const QByteArray &inhalt);
    // The handler has returned with the load under way; its result comes from the event loop.
    bool wartetAufDasLaden();
    // One verdict, then the next draw, row r * Anzahl + 1.
    bool antworte(const QString &antwort, float r = 0.0f);

    // The elements that are enabled, by name; a menu whose widget disagrees
    // with its entry, or an element that is missing, is named instead.
    QStringList verfuegbar() const;
    // Every widget the player could reach with the keyboard or a click.
    QStringList fokussierbar() const;
    // What the player sees, to tell that a command changed nothing.
    QStringList ansicht() const;

    QTemporaryDir dir;
    int dateien = 0;
    FakePlattform fakes;
    Plattform plattform;
    frm_Quisen fenster;
};
