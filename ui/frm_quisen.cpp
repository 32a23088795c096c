#include "ui/frm_quisen.h"

#include "core/begriffsdatei.h"
#include "core/ladefehler.h"
#include "core/runde.h"
#include "core/texte.h"
#include "platform/textschnitt.h"
#include "platform/versionsangaben.h"
#include "print/druckzeilen.h"
#include "ui/druckvorgang.h"
#include "ui/entwurf.h"
#include "ui/ladevorgang.h"
#include "ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>
#include <variant>

using namespace Qt::StringLiterals;

namespace {

constexpr int clientBreite = 6750;
constexpr int clientHoehe = 5205;

// The cause in German where the system named one that the player can act on;
// the system's own words follow in brackets.
QString systemursache(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOSPC:
    case EDQUOT:
        return u"Auf dem Datenträger ist kein Platz mehr frei."_s;
    case EROFS:
        return u"Der Datenträger ist schreibgeschützt."_s;
    case EACCES:
    case EPERM:
        return u"Es fehlt die Berechtigung, dort zu schreiben."_s;
    case ENOENT:
    case ENOTDIR:
        return u"Den Ordner gibt es nicht."_s;
    default:
        return QString();
    }
}

// What the player reads when a printout was not made: that it was not, and
// why, as far as the printing system tells.
QString druckfehlerText(const Druckfehler &fehler)
{
    QString grund;
    const QString ursache = systemursache(fehler.systemfehler);
    switch (fehler.art) {
    case Druckfehler::Art::NichtBegonnen:
        grund = ursache.isEmpty() ? u"„%1“ ließ sich nicht zum Drucken öffnen."_s.arg(fehler.ziel)
                                  : u"„%1“ ließ sich nicht zum Drucken öffnen: %2"_s.arg(fehler.ziel, ursache);
        break;
    case Druckfehler::Art::KeineDatei:
        grund = u"„%1“ ist keine gewöhnliche Datei, sondern etwa ein Gerät, eine Pipe oder ein Ordner; "
                u"dorthin wird nicht gedruckt."_s.arg(fehler.ziel);
        break;
    case Druckfehler::Art::VerweisOhneZiel:
        grund = u"„%1“ ist eine symbolische Verknüpfung auf „%2“, und das gibt es nicht; dorthin wird nicht gedruckt."_s
                    .arg(fehler.ziel, fehler.verweisziel);
        break;
    case Druckfehler::Art::KeineDruckdatei:
        grund = u"Für den Drucker „%1“ ließ sich im Ordner für temporäre Dateien „%2“ (TMPDIR) keine Druckdatei anlegen"_s
                    .arg(fehler.ziel, fehler.ordner)
            + (ursache.isEmpty() ? u"."_s : u": "_s + ursache);
        break;
    case Druckfehler::Art::KeinPlatz:
        grund = u"Die Datei „%1“ ließ sich nicht vollständig schreiben: Auf dem Datenträger ist kein Platz mehr frei."_s
                    .arg(fehler.ziel);
        break;
    case Druckfehler::Art::Unvollstaendig:
        grund = u"Die Datei „%1“ ließ sich nicht vollständig schreiben."_s.arg(fehler.ziel);
        break;
    case Druckfehler::Art::NimmtNichtAn:
        grund = u"Der Drucker „%1“ nimmt zurzeit keine Aufträge an."_s.arg(fehler.ziel);
        break;
    case Druckfehler::Art::Abgelehnt:
        grund = u"Der Drucker „%1“ hat den Auftrag abgelehnt."_s.arg(fehler.ziel);
        break;
    }
    QString text = u"Es wurde nicht gedruckt.\r\n"_s + grund;
    if (!fehler.detail.isEmpty())
        text += u"\r\n("_s + fehler.detail + u')';
    return text;
}

// Return and Enter press the button while it has the focus, as Space does.
// Qt's buttons take them only as the window's default button, which Return in
// the guess box would press as well.
class Knopf final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *ereignis) override
    {
        const bool eingabe = ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter;
        if (eingabe && (ereignis->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(ereignis);
    }
};

// The box is one line of fixed width, so a long description is cut off in it;
// its tooltip shows it whole, and as typed: a tooltip would render markup, so
// the text is escaped. Qt wraps a rich-text tooltip far short of the screen,
// and a plain one not at all: the lines are broken here, at blanks, only where
// the screen is too narrow for them, and no more of them than the screen
// holds.
QString alsTooltip(const QString &text, const QFontMetrics &masse, const QSize &schirm)
{
    if (text.isEmpty())
        return {};
    QStringList zeilen =
        Textschnitt::umbrochen(text, masse, schirm.width(), std::max(1, schirm.height() / masse.lineSpacing()));
    for (QString &z : zeilen)
        z = z.toHtmlEscaped();
    return u"<p style='white-space:pre'>"_s + zeilen.join(u"<br>"_s) + u"</p>"_s;
}

// More than any screen shows of one line: a longer description is cut there
// with „…“, so that the box lays out no more than that.
constexpr qsizetype zeichenImFeld = 1 << 16;

// Measuring a text shapes it, which costs more than the rest of an answer:
// the lines are broken only when the tooltip is asked for, at the width of the
// screen the box is on then, from the whole description.
class Tooltipumbruch final : public QObject {
public:
    Tooltipumbruch(QLineEdit *feld, std::function<QString()> ganzerText)
        : QObject(feld), m_ganzerText(std::move(ganzerText))
    {
        feld->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::ToolTip)
            if (auto *feld = qobject_cast<QLineEdit *>(objekt)) {
                // The tooltip's frame and margins take a little of the screen.
                const QScreen *bildschirm = feld->screen();
                const QSize schirm =
                    (bildschirm ? bildschirm->availableGeometry().size() : QSize(1024, 768)) - QSize(20, 20);
                const QFontMetrics masse(QToolTip::font());
                // Shown here, never kept as the box's tooltip: a screen reader
                // takes that for the box's description, and it is markup
                // repeating the box's own text.
                QToolTip::showText(static_cast<QHelpEvent *>(ereignis)->globalPos(),
                                   alsTooltip(m_ganzerText(), masse, schirm), feld);
                return true;
            }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    std::function<QString()> m_ganzerText;
};

} // namespace

frm_Quisen::frm_Quisen(const Plattform &plattform, QWidget *eltern)
    : QMainWindow(eltern), m_plattform(plattform)
{
    setObjectName(u"frm_Quisen"_s);
    setWindowTitle(u"Das heitere Wortolino"_s);
    baueSteuerelemente();
    baueMenues();

    // Restored, the client area below the menu bar has its designed size;
    // the place is left to the window manager.
    resize(Twips::inPixeln(clientBreite, logicalDpiX()),
           Twips::inPixeln(clientHoehe, logicalDpiY()) + menuBar()->sizeHint().height());
}

void frm_Quisen::baueSteuerelemente()
{
    auto *flaeche = new QWidget(this);
    flaeche->setObjectName(u"flaeche"_s);
    setCentralWidget(flaeche);

    const auto platziere = [](QWidget *w, int links, int oben, int breite, int hoehe) {
        ::platziere(w, {links, oben, breite, hoehe});
    };
    const auto label = [&](const char16_t *name, const QString &text, bool fett) {
        auto *l = new QLabel(text, flaeche);
        l->setObjectName(QString::fromUtf16(name));
        l->setFont(schrift12(fett));
        return l;
    };
    const auto textfeld = [&](const QString &name, QLabel *beschriftung) {
        auto *t = new QLineEdit(flaeche);
        t->setObjectName(name);
        // The default 32767 would cut a long description or answer short.
        t->setMaxLength(std::numeric_limits<int>::max());
        beschriftung->setBuddy(t);
        t->setAccessibleName(beschriftung->text());
        return t;
    };

    // Created in tab order.
    lbl_ueberschrift = label(u"lbl_ueberschrift", u"Umschreibung des gesuchten Begriffs"_s, true);
    platziere(lbl_ueberschrift, 120, 120, 6255, 375);
    txt_Umschreibung = textfeld(u"txt_Umschreibung"_s, lbl_ueberschrift);
    txt_Umschreibung->setFont(schrift12(false));
    ::platziere(txt_Umschreibung, umschreibungsfeld);
    machAnzeigefeld(txt_Umschreibung);
    new Tooltipumbruch(txt_Umschreibung, [this] { return m_spiel.stand().Erklaerung(m_spiel.stand().Nummer); });

    Lbl_Suchbegriff = label(u"Lbl_Suchbegriff", u"der gesuchte Begriff"_s, true);
    platziere(Lbl_Suchbegriff, 120, 1320, 6255, 375);
    txt_Suchbegriff = textfeld(objektname(Element::txt_Suchbegriff), Lbl_Suchbegriff);
    merke(Element::txt_Suchbegriff, txt_Suchbegriff);
    txt_Suchbegriff->setFont(schrift12(false));
    platziere(txt_Suchbegriff, 120, 1920, 6375, 615);

    lbl_Versuche = label(u"lbl_Versuche", u"Anzahl der Versuche"_s, false);
    platziere(lbl_Versuche, 120, 3240, 2535, 375);
    txt_versuche = textfeld(u"txt_versuche"_s, lbl_Versuche);
    platziere(txt_versuche, 3120, 3240, 1455, 375);
    machAnzeigefeld(txt_versuche);

    lbl_Ergebnis = label(u"lbl_Ergebnis", u"davon richtig:"_s, false);
    platziere(lbl_Ergebnis, 120, 3840, 2655, 375);
    txt_Ergebnis = textfeld(u"txt_Ergebnis"_s, lbl_Ergebnis);
    platziere(txt_Ergebnis, 3120, 3840, 1455, 375);
    machAnzeigefeld(txt_Ergebnis);

    cmd_Ergebnis = new Knopf(u"Vergleichen"_s, flaeche);
    merke(Element::cmd_Ergebnis, cmd_Ergebnis);
    // Enter in the guess box must not judge the answer.
    cmd_Ergebnis->setAutoDefault(false);
    cmd_Ergebnis->setDefault(false);
    platziere(cmd_Ergebnis, 3360, 2760, 3135, 375);
    connect(cmd_Ergebnis, &QPushButton::clicked, this, &frm_Quisen::cmd_Ergebnis_Click);

    setTabOrder(txt_Umschreibung, txt_Suchbegriff);
    setTabOrder(txt_Suchbegriff, txt_versuche);
    setTabOrder(txt_versuche, txt_Ergebnis);
    setTabOrder(txt_Ergebnis, cmd_Ergebnis);

}

void frm_Quisen::baueMenues()
{
    const auto menue = [this](QMenu *m, Element element) {
        merke(element, m);
        m->menuAction()->setObjectName(m->objectName());
        return m;
    };
    const auto befehl = [this](QAction *a, Element element, void (frm_Quisen::*handler)()) {
        merke(element, a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    mnu_Datei = menue(menuBar()->addMenu(u"&Datei"_s), Element::mnu_Datei);
    mnu_Laden = befehl(mnu_Datei->addAction(u"Daten &Laden"_s), Element::mnu_Laden, &frm_Quisen::mnu_Laden_Click);
    mnu_Druck = menue(mnu_Datei->addMenu(u"&Druck"_s), Element::mnu_Druck);
    mnu_Druck_Liste = befehl(mnu_Druck->addAction(u"&Liste der Begriffe"_s), Element::mnu_Druck_Liste,
                             &frm_Quisen::mnu_Druck_Liste_Click);
    mnu_Druck_Ergebnis = befehl(mnu_Druck->addAction(u"Ihr &Ergebnis"_s), Element::mnu_Druck_Ergebnis,
                                &frm_Quisen::mnu_Druck_Ergebnis_Click);
    mnu_ende = befehl(mnu_Datei->addAction(u"&Ende"_s), Element::mnu_ende, &frm_Quisen::mnu_ende_Click);
    mnu_quisen = menue(menuBar()->addMenu(u"&Quisen"_s), Element::mnu_quisen);
    mnu_Quisen_neu = befehl(mnu_quisen->addAction(u"Neue &Runde"_s), Element::mnu_Quisen_neu,
                            &frm_Quisen::mnu_Quisen_neu_Click);
    // A command on the menu bar itself, without a menu of its own.
    mnu_info = befehl(menuBar()->addAction(u"&?"_s), Element::mnu_info, &frm_Quisen::mnu_info_Click);
}

void frm_Quisen::Form_Load()
{
    m_plattform.zufall.saeAusDerUhr();

    zeigeZustand();

    setWindowState(windowState() | Qt::WindowMaximized);
    show();

    m_plattform.eroeffnung.zeigeModal();
}

void frm_Quisen::mnu_Laden_Click()
{
    if (!m_spiel.bietet(Element::mnu_Laden))
        return;
    const QString pfad = m_plattform.dateiDialog.oeffnen(this);
    if (pfad.isEmpty())
        return;
    ladeDatei(pfad);
}

void frm_Quisen::ladeDatei(const QString &pfad)
{
    if (!m_spiel.beginneLaden())
        return;
    zeigeZustand();
    auto *laden = new Ladevorgang(this, m_plattform.dateiOeffner, pfad, m_plattform.version.anwendungstitel);
    beginne(laden, [this, laden, pfad] { ladenBeendet(pfad, laden->ergebnis()); });
}

void frm_Quisen::beginne(Vorgang *vorgang, std::function<void()> beendet)
{
    m_vorgang = vorgang;
    connect(vorgang, &Vorgang::beendet, this, [this, vorgang, beendet = std::move(beendet)] {
        vorgang->deleteLater();
        m_vorgang = nullptr;
        beendet();
    });
    vorgang->starte();
}

void frm_Quisen::ladenBeendet(const QString &pfad, const std::optional<Leseergebnis> &ergebnis)
{
    // Cancelled while the file would not come, or failed: back in the start
    // state, so another file can be tried at once.
    const Begriffsdaten *daten = ergebnis ? std::get_if<Begriffsdaten>(&*ergebnis) : nullptr;
    if (!daten || !m_spiel.lade(*daten))
        m_spiel.ladenGescheitert();
    zeigeZustand();
    if (const auto *fehler = ergebnis ? std::get_if<Lesefehler>(&*ergebnis) : nullptr)
        m_plattform.meldung.zeige(this, ladefehlerText(pfad, *fehler));
}

void frm_Quisen::brichArbeitAb()
{
    if (!m_vorgang)
        return;
    m_vorgang->brichAb();
    m_vorgang->deleteLater();
    m_vorgang = nullptr;
    // Each leaves only its own state: back to where the work began.
    m_spiel.ladenGescheitert();
    m_spiel.druckBeendet();
    zeigeZustand();
}

void frm_Quisen::closeEvent(QCloseEvent *ereignis)
{
    // The program ends with its window: work under way ends at once, and nothing of it arrives.
    brichArbeitAb();
    QMainWindow::closeEvent(ereignis);
}

void frm_Quisen::mnu_Quisen_neu_Click()
{
    if (!m_spiel.starteRunde())
        return;
    // Enabled before neuer_Begriff gives the guess box the focus.
    zeigeZustand();
    zeigeZaehler();
    neuer_Begriff();
}

void frm_Quisen::neuer_Begriff()
{
    txt_Umschreibung->clear();
    txt_Suchbegriff->clear();
    m_spiel.zieheNaechsten(m_plattform.zufall);
    txt_Umschreibung->setText(anfangMitAuslassung(m_spiel.stand().Erklaerung(m_spiel.stand().Nummer), zeichenImFeld));
    // A description wider than the box is read from its beginning.
    txt_Umschreibung->setCursorPosition(0);
    txt_Suchbegriff->setFocus();
}

void frm_Quisen::cmd_Ergebnis_Click()
{
    const std::optional<Runde::Urteil> urteil = m_spiel.beantworte(txt_Suchbegriff->text());
    if (!urteil)
        return;
    m_plattform.meldung.zeige(this, urteil->meldung);
    if (urteil->richtig)
        m_spiel.zaehleTreffer();
    zeigeZaehler();
    neuer_Begriff();
}

void frm_Quisen::zeigeZaehler()
{
    txt_versuche->setText(zahlAlsText(m_spiel.stand().Versuche.value_or(0)));
    txt_Ergebnis->setText(zahlAlsText(m_spiel.stand().Richtig));
}

void frm_Quisen::zeigeZustand()
{
    for (const Verfuegbarkeit &zeile : verfuegbarkeit)
        setzeVerfuegbar(zeile.element, m_spiel.bietet(zeile.element));
}

void frm_Quisen::merke(Element element, QObject *objekt)
{
    objekt->setObjectName(objektname(element));
    m_elemente[static_cast<std::size_t>(element)] = objekt;
}

void frm_Quisen::setzeVerfuegbar(Element element, bool an)
{
    // A disabled menu also disables its entry, so its submenu cannot open.
    QObject *objekt = m_elemente[static_cast<std::size_t>(element)];
    if (auto *widget = qobject_cast<QWidget *>(objekt))
        widget->setEnabled(an);
    else if (auto *aktion = qobject_cast<QAction *>(objekt))
        aktion->setEnabled(an);
}

void frm_Quisen::mnu_Druck_Liste_Click()
{
    drucke(Ausdruck::Liste, {u"Wortolino – Liste der Begriffe"_s, Druckzeilen::folgespalteBegriffsliste()},
           Druckzeilen::begriffslisteInStuecken(m_spiel.stand()));
}

void frm_Quisen::mnu_Druck_Ergebnis_Click()
{
    drucke(Ausdruck::Ergebnis, {u"Wortolino – Ihr Ergebnis"_s, Druckzeilen::folgespalteErgebnis()},
           Druckzeilen::inStuecken(Druckzeilen::ergebnis(m_spiel.stand())));
}

void frm_Quisen::drucke(Ausdruck ausdruck, const Druckauftrag &auftrag, QList<QStringList> zeilen)
{
    // Cancel in the print dialog prints nothing.
    if (!m_spiel.bietet(ausdruck) || !m_plattform.drucker.waehle(this, auftrag))
        return;
    m_spiel.beginneDruck(ausdruck);
    m_fokusVorDemDruck = QApplication::focusWidget();
    auto *druck = new Druckvorgang(this, m_plattform.drucker, std::move(zeilen), m_plattform.version.anwendungstitel);
    beginne(druck, [this, druck] { druckBeendet(druck->fehler()); });
    // A short printout is done already; a long one shows its state while it lasts.
    if (m_vorgang)
        zeigeZustand();
}

void frm_Quisen::druckBeendet(const std::optional<Druckfehler> &fehler)
{
    m_spiel.druckBeendet();
    zeigeZustand();
    if (m_fokusVorDemDruck && m_fokusVorDemDruck->isEnabled())
        m_fokusVorDemDruck->setFocus();
    if (fehler)
        m_plattform.meldung.zeige(this, druckfehlerText(*fehler));
}

void frm_Quisen::mnu_info_Click()
{
    m_plattform.meldung.zeige(this, u"Viel Glück beim Quisen\r\nwünscht Ihnen\r\nOmbrecht"_s);
}

void frm_Quisen::mnu_ende_Click()
{
    close();
}
