/*
 * Builds the main window on scripted fakes and turns a player's steps into calls that report
 * whether they could be taken. neueRunde, lade and antworte first script what the handler will ask
 * for, then trigger the menu item or click the button. Menu commands go through waehle, so a
 * disabled item yields false; a load also waits in the event loop until the window has left its
 * loading state. The remaining functions read the window back as string lists that a test can
 * compare.
 */
#include "hilfen/spiel.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMetaEnum>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// Those the state switches, then those it never does.
const QStringList alleElemente = [] {
    QStringList namen;
    const QMetaEnum element = QMetaEnum::fromType<Element>();
    for (int i = 0; i < element.keyCount(); ++i)
        namen << QString::fromLatin1(element.key(i));
    return namen + QStringList{u"txt_Umschreibung"_s, u"txt_versuche"_s, u"txt_Ergebnis"_s, u"lbl_ueberschrift"_s,
                               u"Lbl_Suchbegriff"_s, u"lbl_Versuche"_s, u"lbl_Ergebnis"_s};
}();

// A null pointer picks the scripted fake. Members are built in declaration order, so the fakes
// exist before the platform made from them, and that before the window.
Spiel::Spiel(Meldung *echteMeldung, Drucker *echterDrucker, Zufallsquelle *echterZufall)
    : plattform{echteMeldung ? *echteMeldung : fakes.meldung,
                fakes.dateiDialog,
                echterDrucker ? *echterDrucker : fakes.drucker,
                echterZufall ? *echterZufall : fakes.zufall,
                fakes.eroeffnung,
                fakes.version,
                fakes.dateiOeffner},
      fenster(plattform)
{
    fakes.eroeffnung.erwarte();
    fenster.Form_Load();
}

QLineEdit *Spiel::text(const QString &name) const
{
    return finde<QLineEdit>(name);
}

QPushButton *Spiel::knopf() const
{
    return finde<QPushButton>(u"cmd_Ergebnis"_s);
}

bool Spiel::neueRunde(float r)
{
    fakes.zufall.werte << r;
    return waehle(u"mnu_Quisen_neu"_s);
}

bool Spiel::waehle(const QString &name)
{
    QAction *a = finde<QAction>(name);
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    return true;
}

QString Spiel::schreibe(const QByteArray &inhalt)
{
    // Counted up before use: the first file is begriffe1.txt, the next begriffe2.txt.
    const QString pfad = dir.filePath(u"begriffe%1.txt"_s.arg(++dateien));
    QFile datei(pfad);
    if (datei.open(QIODevice::WriteOnly))
        datei.write(inhalt);
    return pfad;
}

bool Spiel::lade(const QByteArray &inhalt)
{
    fakes.dateiDialog.antworten << schreibe(inhalt);
    fakes.dateiOeffner.echt();
    return waehle(u"mnu_Laden"_s) && wartetAufDasLaden();
}

bool Spiel::wartetAufDasLaden()
{
    // Any state but Laedt ends the wait, so true says that the load is over, not how it went;
    // false means ten seconds passed.
    return QTest::qWaitFor([this] { return fenster.zustand() != Zustand::Laedt; }, 10000);
}

bool Spiel::antworte(const QString &antwort, float r)
{
    text(u"txt_Suchbegriff"_s)->setText(antwort);
    // Read only after the new text is in, since the text can switch the button; a refused answer
    // leaves nothing scripted.
    if (!knopf()->isEnabled())
        return false;
    fakes.meldung.erwarte();
    fakes.zufall.werte << r;
    QTest::mouseClick(knopf(), Qt::LeftButton);
    return true;
}

QStringList Spiel::verfuegbar() const
{
    QStringList ja;
    for (const QString &name : alleElemente) {
        bool an = false;
        if (QAction *a = finde<QAction>(name)) {
            an = a->isEnabled();
            // A menu's own widget must agree with its entry, or the submenu could open.
            if (QMenu *m = finde<QMenu>(name); m && m->isEnabled() != an)
                return {u"uneinig: "_s + name};
        } else if (QWidget *w = finde<QWidget>(name)) {
            an = w->isEnabled();
        } else {
            return {u"fehlt: "_s + name};
        }
        if (an)
            ja << name;
    }
    return ja;
}

QStringList Spiel::fokussierbar() const
{
    QStringList namen;
    for (QWidget *w : fenster.findChildren<QWidget *>()) {
        // isVisibleTo leaves out whether the window itself is shown, so this also works before it
        // is.
        if (w->isVisibleTo(&fenster) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !qobject_cast<QMenu *>(w) && !qobject_cast<QMenuBar *>(w))
            namen << w->objectName();
    }
    namen.sort();
    return namen;
}

QStringList Spiel::ansicht() const
{
    QStringList a = verfuegbar();
    // Adds entries such as txt_versuche=3, so a changed text counts as well as a switched element.
    for (const QString &name : {u"txt_Umschreibung"_s, u"txt_Suchbegriff"_s, u"txt_versuche"_s, u"txt_Ergebnis"_s})
        a << name + u'=' + text(name)->text();
    return a;
}
