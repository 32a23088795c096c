#pragma once
// The main window: holds the game state, its controls and menus, and every
// command handler of the program.
//
// Flow:
//   Form_Load            -> seed, start state, maximize, show, opening screen
//   Daten Laden          -> mnu_Laden_Click      -> DateiDialog, ladeDatei: ladeImHintergrund (DateiOeffner,
//                           leseBegriffe off the window's thread) -> state after loading
//   Neue Runde           -> mnu_Quisen_neu_Click -> Spielverlauf::starteRunde, counters, neuer_Begriff
//                           -> state in a round
//   Vergleichen          -> cmd_Ergebnis_Click   -> Spielverlauf::beantworte, Meldung, counters, neuer_Begriff
//   Liste der Begriffe   -> mnu_Druck_Liste_Click    -> Druckzeilen::begriffsliste -> Drucker (failed: Meldung)
//   Ihr Ergebnis         -> mnu_Druck_Ergebnis_Click -> Druckzeilen::ergebnis      -> Drucker (failed: Meldung)
//   ?                    -> mnu_info_Click       -> Meldung
//   Ende, close box      -> mnu_ende_Click / close: the program ends, nothing asked or saved
// The states and what each offers live in Spielverlauf; zeigeZustand turns
// them into the enabled flags of the menus and controls.

#include "core/spielverlauf.h"
#include "platform/plattform.h"

#include <QMainWindow>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class frm_Quisen : public QMainWindow {
    Q_OBJECT

public:
    explicit frm_Quisen(const Plattform &plattform, QWidget *eltern = nullptr);

    // Start-up; returns once the opening screen has closed.
    void Form_Load();
    // What "Daten Laden" does once the dialog has named a path: the same
    // messages, the same state afterwards. Only in the start state.
    void ladeDatei(const QString &pfad);

private:
    void cmd_Ergebnis_Click();
    void mnu_Laden_Click();
    void mnu_Druck_Liste_Click();
    void mnu_Druck_Ergebnis_Click();
    void mnu_ende_Click();
    void mnu_Quisen_neu_Click();
    void mnu_info_Click();
    void neuer_Begriff();

    void baueSteuerelemente();
    void baueMenues();
    void zeigeZaehler();
    // Every element that the state switches, enabled as the state offers it.
    void zeigeZustand();
    void setzeVerfuegbar(Element element, bool an);
    // One print job: the dialog, then the lines; a job that was not made is reported.
    void drucke(const Druckauftrag &auftrag, const QStringList &zeilen);

    Plattform m_plattform;
    Spielverlauf m_spiel;

    QLabel *lbl_ueberschrift = nullptr;
    QLineEdit *txt_Umschreibung = nullptr;
    QLabel *Lbl_Suchbegriff = nullptr;
    QLineEdit *txt_Suchbegriff = nullptr;
    QLabel *lbl_Versuche = nullptr;
    QLineEdit *txt_versuche = nullptr;
    QLabel *lbl_Ergebnis = nullptr;
    QLineEdit *txt_Ergebnis = nullptr;
    QPushButton *cmd_Ergebnis = nullptr;

    QMenu *mnu_Datei = nullptr;
    QAction *mnu_Laden = nullptr;
    QMenu *mnu_Druck = nullptr;
    QAction *mnu_Druck_Liste = nullptr;
    QAction *mnu_Druck_Ergebnis = nullptr;
    QAction *mnu_ende = nullptr;
    QMenu *mnu_quisen = nullptr;
    QAction *mnu_Quisen_neu = nullptr;
    QAction *mnu_info = nullptr;
};
