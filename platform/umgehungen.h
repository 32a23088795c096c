#pragma once
// Every workaround of the program for a habit or fault of a library below it,
// in one list: the versions it is for, where it lives, and the test that
// shows it is needed. Each one says in the category wortolino.plattform
// whether it was applied or left out, and why; off by default, turned on by
// QT_LOGGING_RULES="wortolino.plattform.debug=true" for a bug report.

#include <QLoggingCategory>
#include <QString>

#include <array>
#include <cstddef>

Q_DECLARE_LOGGING_CATEGORY(wortolinoPlattform)

enum class Umgehung : std::size_t {
    ZurueckgehalteneFehlerausgabe,
    Sitzungsbus,
    Plattformwahl,
    Laufzeitordner,
    Dialogsprache,
    WaylandEnde,
    DruckdialogPruefung,
    DruckdialogSeitenbereich,
    CupsSpaetGeladen,
    CupsLetzterFehler,
    AbbruchOhneServer,
    BreiteMeldung,
    SchriftenAusDerWurzel,
    Schriftvorlauf,
    EroeffnungNeuGezeigt,
    LeererFenstername,
    DateidialogOhneEinstellungen,
    RahmenVomCompositor,
};

struct Umgehungseintrag {
    Umgehung art;
    const char *name;
    const char *fuer; // the versions it is needed for
    const char *ort;
    const char *test;
};

inline constexpr std::array umgehungen{
    Umgehungseintrag{Umgehung::ZurueckgehalteneFehlerausgabe, "zurückgehaltene Fehlerausgabe", "Qt 6.4, 6.8",
                     "platform/anzeige.cpp", "tst_befehlszeile ohneAnzeige, smoke_wayland_sitzung"},
    Umgehungseintrag{Umgehung::Sitzungsbus, "Sitzungsbus disabled:", "Qt 6.4, 6.8",
                     "platform/anzeige.cpp", "smoke_sitzungsbus"},
    Umgehungseintrag{Umgehung::Plattformwahl, "-platform xcb", "Qt 6.4, 6.8", "platform/fenstersystem.cpp",
                     "smoke_wayland_sitzung"},
    Umgehungseintrag{Umgehung::Laufzeitordner, "TMPDIR statt Laufzeitordner", "Qt < 6.8", "platform/anzeige.cpp",
                     "tst_anzeige ohneLaufzeitordner"},
    Umgehungseintrag{Umgehung::Dialogsprache, "Systemsprache der Dialoge", "Qt 6.4, 6.8", "platform/sprache.cpp",
                     "tst_dateidialog spaltenSprechenDeutsch"},
    Umgehungseintrag{Umgehung::WaylandEnde, "Wayland-Ende ohne Abbau (_exit)", "Qt 6.4.2, 6.8.2",
                     "platform/programmlauf.cpp", "smoke_wayland_sitzung"},
    Umgehungseintrag{Umgehung::DruckdialogPruefung, "eigene Prüfung statt _q_checkFields", "Qt 6.4, 6.8",
                     "platform/qt_drucker.cpp", "tst_drucker fremdesBleibtUnversehrt"},
    Umgehungseintrag{Umgehung::DruckdialogSeitenbereich, "Seitenbereich verborgen", "Qt 6.4, 6.8",
                     "platform/qt_drucker.cpp", "tst_drucker dialogOhneSeitenbereichUndAbbruch"},
    Umgehungseintrag{Umgehung::CupsSpaetGeladen, "libcups erst beim Drucken", "Qt 6.4, 6.8",
                     "platform/qt_drucker.cpp", "bench/run (beim Start geladene Bibliotheken)"},
    Umgehungseintrag{Umgehung::CupsLetzterFehler, "cupsLastError nach der Abgabe", "Qt 6.4, 6.8",
                     "platform/qt_drucker.cpp", "tst_drucker fehlschlagMeldet"},
    Umgehungseintrag{Umgehung::AbbruchOhneServer, "Abbruch über einen fehlenden Server", "Qt 6.4, 6.8",
                     "platform/qt_drucker.cpp", "tst_drucker abbruchDrucktNichts"},
    Umgehungseintrag{Umgehung::BreiteMeldung, "breite Meldung", "Qt 6.4, 6.8", "platform/qt_meldung.cpp",
                     "tst_qt_meldung meldungZeigtDenTextWieGeschrieben"},
    Umgehungseintrag{Umgehung::SchriftenAusDerWurzel, "fontconfig aus dem Wurzelordner", "fontconfig 2.15",
                     "platform/anzeige.cpp", "tst_befehlszeile pruefenImGeloeschtenOrdner"},
    Umgehungseintrag{Umgehung::Schriftvorlauf, "fontconfig vorab gelesen", "Qt 6.4, 6.8",
                     "platform/schriftvorlauf.cpp", "bench/startmessung"},
    Umgehungseintrag{Umgehung::EroeffnungNeuGezeigt, "Eröffnung neu gezeigt (Wayland)", "GNOME vor modalen Dialogen",
                     "ui/qt_eroeffnung.cpp", "smoke_wayland_sitzung"},
    Umgehungseintrag{Umgehung::LeererFenstername, "leerer _NET_WM_NAME", "Qt 6.4, 6.8", "platform/fenstersystem.cpp",
                     "smoke_start_und_schliessen"},
    Umgehungseintrag{Umgehung::DateidialogOhneEinstellungen, "Dateidialog schreibt nichts", "Qt 6.4, 6.8",
                     "platform/qt_dateidialog.cpp", "smoke_sitzung_schreibt_nichts"},
    Umgehungseintrag{Umgehung::RahmenVomCompositor, "Rahmen vom Compositor, kein OpenGL", "Qt < 6.8",
                     "platform/compositorrahmen.cpp", "smoke_wayland_sitzung"},
};

// One line in wortolino.plattform: the workaround applied or left out, and why.
void meldeUmgehung(Umgehung art, bool angewandt, const QString &warum);

// A private name of Qt (a slot, an object name in one of its dialogs) that
// this Qt does not have: the workaround falls back as said.
void meldeFehlendenNamen(Umgehung art, const char *name);
