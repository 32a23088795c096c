#pragma once
// The main window: holds the game state, its controls and menus, and every
// command handler of the program.
//
// Flow:
//   Form_Load            -> seed, start state, maximize, show, opening screen
//   Daten Laden          -> mnu_Laden_Click      -> DateiDialog, ladeDatei: state loading, Ladevorgang (DateiOeffner,
//                           leseBegriffe off the window's thread) and return; the result, queued
//                           -> ladenBeendet -> state after loading (failed or cancelled: start state)
//   Neue Runde           -> mnu_Quisen_neu_Click -> Spielverlauf::starteRunde, counters, neuer_Begriff
//                           -> state in a round
//   Vergleichen          -> cmd_Ergebnis_Click   -> Spielverlauf::beantworte, Meldung, counters, neuer_Begriff
//   Liste der Begriffe   -> mnu_Druck_Liste_Click    -> Druckzeilen::begriffslisteInStuecken -> drucke
//   Ihr Ergebnis         -> mnu_Druck_Ergebnis_Click -> Druckzeilen::ergebnis      -> drucke
//                           drucke: Drucker dialog; state printing, Druckvorgang lays the lines out
//                           a slice per turn of the event loop -> druckBeendet (failed: Meldung)
//   ?                    -> mnu_info_Click       -> Meldung
//   Ende, close box      -> mnu_ende_Click / close: the program ends, nothing asked or saved; a load or
//                           a printout under way ends at once, and nothing of it is printed
// The states and what each offers live in Spielverlauf; zeigeZustand turns
// them into the enabled flags of the menus and controls.

#include "core/spielverlauf.h"
#include "platform/plattform.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class Vorgang;

class frm_Quisen : public QMainWindow {
    Q_OBJECT

public:
    explicit frm_Quisen(const Plattform &plattform, QWidget *eltern = nullptr);

    // Start-up; returns once the opening screen has closed.
    void Form_Load();
    // What "Daten Laden" does once the dialog has named a path: the same
    // messages, the same state afterwards. Only in the start state; returns
    // with the load under way.
    void ladeDatei(const QString &pfad);
    Zustand zustand() const { return m_spiel.zustand(); }

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void cmd_Ergebnis_Click();
    void mnu_Laden_Click();
    void mnu_Druck_Liste_Click();
    void mnu_Druck_Ergebnis_Click();
    void mnu_ende_Click();
    void mnu_Quisen_neu_Click();
    void mnu_info_Click();
    void neuer_Begriff();
    // The work under way is the window's until it ends; then beendet runs once.
    void beginne(Vorgang *vorgang, std::function<void()> beendet);
    void ladenBeendet(const QString &pfad, const std::optional<Leseergebnis> &ergebnis);
    void druckBeendet(const std::optional<Druckfehler> &fehler);
    // Ends a load or a printout under way, without its result.
    void brichArbeitAb();

    void baueSteuerelemente();
    void baueMenues();
    void zeigeZaehler();
    // Every element that the state switches, enabled as the state offers it.
    void zeigeZustand();
    void setzeVerfuegbar(Element element, bool an);
    // Names the object after its element and keeps it for zeigeZustand.
    void merke(Element element, QObject *objekt);
    // One print job: the dialog, then the lines; a job that was not made is reported.
    void drucke(Ausdruck ausdruck, const Druckauftrag &auftrag, QList<QStringList> zeilen);

    Plattform m_plattform;
    Spielverlauf m_spiel;
    // A load or a printout, a child of the window: it ends with it.
    QPointer<Vorgang> m_vorgang;
    QPointer<QWidget> m_fokusVorDemDruck;
    // Each element's widget or action; a menu's widget, which also switches its entry.
    std::array<QObject *, elemente> m_elemente{};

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
