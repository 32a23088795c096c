/*
 * Tests the quiz rules without a window, on two levels. The lower level calls free functions on a
 * bare Spielstand or on plain text: judging an answer, counting, choosing a row, formatting
 * numbers and characters. The upper level drives a Spielverlauf through its commands, from Start
 * over Laedt and NachLaden to InRunde, with Druckt as a detour that returns to where it began, and
 * checks that a refused command leaves state and data alone. The helpers at the top build the
 * starting positions, and each test makes its own objects, so the order of the tests does not
 * matter.
 */
#include "core/begriffsdatei.h"
#include "core/runde.h"
#include "core/spielverlauf.h"
#include "core/texte.h"
#include "hilfen/zufall.h"

#include <QMetaEnum>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Gives a state ready to be judged: a table of one row, with Nummer set to that row, so the judged
// term is the one passed in. Rows count from 1, not from 0.
Spielstand standMit(const QString &begriff)
{
    Spielstand stand;
    stand.Anzahl = 1;
    stand.setzePaar(1, begriff, u"eine Erklärung"_s);
    stand.Nummer = 1;
    Runde::starte(stand);
    return stand;
}

// Row 1 is Haus and row 2 is Baum. Several tests rely on this order, for they answer with the term
// of the row they expect to be drawn.
Begriffsdaten zweiPaare()
{
    return {2, {{u"Haus"_s, u"Darin wohnt man"_s}, {u"Baum"_s, u"Hat Blätter"_s}}};
}

// As many pairs as asked, whatever the count says.
Begriffsdaten paare(int anzahl, int paare)
{
    // Count and list are set independently, so paare(3, 2) announces three pairs but holds two.
    // The texts are numbered from 1 like the table's rows: the pair meant for row 60 reads
    // "Begriff 60".
    Begriffsdaten daten;
    daten.anzahl = static_cast<qint16>(anzahl);
    for (int i = 1; i <= paare; ++i)
        daten.paare.append({u"Begriff %1"_s.arg(i), u"Erklärung %1"_s.arg(i)});
    return daten;
}

// A course of the game led into that state by its commands.
Spielverlauf verlaufIn(Zustand zustand)
{
    // The steps build on each other, and the function returns as soon as the wanted state is
    // reached. The commands' results are not looked at here, so a caller should compare zustand()
    // with what it asked for.
    Spielverlauf spiel;
    if (zustand == Zustand::Start)
        return spiel;
    spiel.beginneLaden();
    if (zustand == Zustand::Laedt)
        return spiel;
    spiel.lade(zweiPaare());
    if (zustand == Zustand::NachLaden)
        return spiel;
    spiel.starteRunde();
    // The value 0.0 draws row 1, Haus. Drawing keeps the state at InRunde, but it gives the round
    // a term, so that an answer can be judged afterwards.
    FakeZufall zufall;
    zufall.werte << 0.0f;
    spiel.zieheNaechsten(zufall);
    if (zustand == Zustand::Druckt)
        spiel.beginneDruck(Ausdruck::Liste);
    return spiel;
}

} // namespace

// Makes the type known to Qt's meta-type system so that a test data column can hold it. The macro
// specialises a template of Qt's, so it has to stand outside the unnamed namespace, and ahead of
// the addColumn call that uses the type.
Q_DECLARE_METATYPE(Begriffsdaten)

class TestRunde : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void neueRundeSetztZaehlerAufNull();
    // Qt Test pairs the two by name: it runs the slot ending in _data first, then the test once
    // for each row that slot added. Renaming one without the other cuts the test off from its
    // data.
    void urteil_data();
    void urteil();
    void langerBegriffImUrteil();
    void zaehltVersucheUndTreffer();
    void trefferZaehlenUeber16BitHinaus();
    void zeileAusZufallswert_data();
    void zeileAusZufallswert();
    void zaehlerTexte_data();
    void zaehlerTexte();
    void endBlanks_data();
    void endBlanks();
    void steuerzeichenSichtbar_data();
    void steuerzeichenSichtbar();
    void verfuegbarkeit_data();
    void verfuegbarkeit();
    void zustaendeFolgenDenBefehlen();
    void verweigertWasDerZustandNichtBietet();
    void ladeVerweigertUnpassendeTabelle_data();
    void ladeVerweigertUnpassendeTabelle();
};

// Starting again clears both counters but leaves the term table as it was. The counters get values
// other than zero first, since a fresh state could not show that they are reset.
void TestRunde::neueRundeSetztZaehlerAufNull()
{
    Spielstand stand = standMit(u"Haus"_s);
    stand.Versuche = 12;
    stand.Richtig = 5;
    Runde::starte(stand);
    QCOMPARE(stand.Versuche, std::optional<qint64>(0));
    QCOMPARE(stand.Richtig, 0);
    QCOMPARE(stand.Begriff(1), u"Haus"_s);
}

// The comparison ignores blanks at the end of the answer and the way a letter is composed, and
// nothing else: case, a leading blank, a tab or "ae" for "ä" make the answer wrong.
void TestRunde::urteil_data()
{
    QTest::addColumn<QString>("begriff");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<bool>("richtig");

    QTest::addRow("gleich") << u"Haus"_s << u"Haus"_s << true;
    QTest::addRow("gross_klein_anders") << u"Haus"_s << u"haus"_s << false;
    QTest::addRow("end_blanks") << u"Haus"_s << u"Haus   "_s << true;
    QTest::addRow("blank_davor") << u"Haus"_s << u" Haus"_s << false;
    QTest::addRow("tab_am_ende") << u"Haus"_s << u"Haus\t"_s << false;
    QTest::addRow("leer") << u"Haus"_s << QString() << false;
    QTest::addRow("mehrere_woerter") << u"Roter Apfel"_s << u"Roter Apfel "_s << true;
    QTest::addRow("umlaut") << u"Bär"_s << u"Baer"_s << false;
    // "ö" stored as "o" and U+0308, or typed so: the same letter either way.
    QTest::addRow("zerlegt_gegen_getippt") << u"Mo\u0308we"_s << u"Möwe"_s << true;
    QTest::addRow("getippt_gegen_zerlegt") << u"Möwe"_s << u"Mo\u0308we"_s << true;
    QTest::addRow("zerlegt_gegen_zerlegt") << u"Mo\u0308we"_s << u"Mo\u0308we  "_s << true;
    QTest::addRow("zerlegt_gross_klein") << u"Mo\u0308we"_s << u"möwe"_s << false;
    QTest::addRow("zerlegt_ohne_punkte") << u"Mo\u0308we"_s << u"Mowe"_s << false;
    // The term has 12 UTF-16 units here and the answer 3, yet they are equal once composed. A
    // shortcut that rejects answers by length must therefore allow for a factor of four.
    QTest::addRow("hangul_zerlegt") << u"\u1100\u1161"_s << u"\uAC00"_s << true;
    // Four code points that compose into one, the most there is: a term four times as long as the answer.
    QTest::addRow("vierfach_zerlegt") << u"\u03B1\u0314\u0342\u0345"_s.repeated(3) << u"\u1F87"_s.repeated(3)
                                     << true;
}

void TestRunde::urteil()
{
    QFETCH(QString, begriff);
    QFETCH(QString, antwort);
    QFETCH(bool, richtig);

    // The message for a wrong answer quotes the term exactly as stored. For a term written as "o"
    // and U+0308 the decomposed form is expected back, so composing must serve the comparison
    // alone and not leak into the text.
    const Runde::Urteil urteil = Runde::beurteile(standMit(begriff), antwort);
    QCOMPARE(urteil.richtig, richtig);
    QCOMPARE(urteil.meldung, richtig ? u"Herzlichen Glückwünsch!"_s
                                     : u"Leider Falsch!\r\nrichtig ist : \r\n"_s + begriff);
}

void TestRunde::langerBegriffImUrteil()
{
    // Far more than a message box shows; the answer differs only at the very end.
    const QString begriff = u"Igel "_s.repeated(1'000'000) + u"Ende"_s;
    // The term has 5,000,004 characters and the answer ends in "Endx" instead of "Ende". The
    // comparison has to run to the last character, while the message is cut off with "…" and stays
    // below 100,000 characters. Shortening the term before comparing would make this answer right.
    const Runde::Urteil falsch = Runde::beurteile(standMit(begriff), begriff.chopped(1) + u'x');
    QVERIFY(!falsch.richtig);
    QVERIFY(falsch.meldung.startsWith(u"Leider Falsch!\r\nrichtig ist : \r\nIgel Igel "_s));
    QVERIFY(falsch.meldung.endsWith(u'…'));
    QCOMPARE_LT(falsch.meldung.size(), 100'000);
    QVERIFY(Runde::beurteile(standMit(begriff), begriff + u"  "_s).richtig);
}

void TestRunde::zaehltVersucheUndTreffer()
{
    Spielstand stand;
    // Before the first round the number of attempts has no value at all, which is different from
    // zero: a round that has begun without an answer holds 0.
    QVERIFY(!stand.Versuche.has_value());
    Runde::starte(stand);
    Runde::zaehleVersuch(stand);
    Runde::zaehleVersuch(stand);
    Runde::zaehleTreffer(stand);
    QCOMPARE(stand.Versuche, std::optional<qint64>(2));
    QCOMPARE(stand.Richtig, 1);
}

void TestRunde::trefferZaehlenUeber16BitHinaus()
{
    Spielstand stand;
    Runde::starte(stand);
    // 32767 is the largest value a qint16 can hold, so the next hit needs a wider type, and 40000
    // attempts are past that limit already. Both are also turned into text, so that a narrowing on
    // the way to the display would show.
    stand.Richtig = 32767;
    stand.Versuche = 40000;
    Runde::zaehleTreffer(stand);
    Runde::zaehleVersuch(stand);
    QCOMPARE(zahlAlsText(stand.Richtig), u"32768"_s);
    QCOMPARE(zahlAlsText(*stand.Versuche), u"40001"_s);
}

void TestRunde::zeileAusZufallswert_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("zeile");

    // The largest float below 1. The expected rows follow 1 plus the whole part of r times anzahl:
    // 0.5 with two rows gives 1 + 1 = 2, the float just below 0.5 gives 1 + 0 = 1. For r = 1.0 and
    // 60 rows this would be 61, so the result has to be held at the last row.
    const float knappUnterEins = std::nextafter(1.0f, 0.0f);
    QTest::addRow("null_gibt_erste") << 0.0f << 60 << 1;
    QTest::addRow("knapp_unter_eins_gibt_letzte") << knappUnterEins << 60 << 60;
    QTest::addRow("knapp_unter_eins_bei_einer") << knappUnterEins << 1 << 1;
    QTest::addRow("haelfte") << 0.5f << 2 << 2;
    QTest::addRow("knapp_unter_haelfte") << std::nextafter(0.5f, 0.0f) << 2 << 1;
    QTest::addRow("eins_bleibt_in_der_tabelle") << 1.0f << 60 << 60;
}

void TestRunde::zeileAusZufallswert()
{
    QFETCH(float, r);
    QFETCH(int, anzahl);
    QFETCH(int, zeile);
    QCOMPARE(Runde::zeileFuer(r, static_cast<qint16>(anzahl)), zeile);
}

// On paper a number is filled up with zeros to at least three digits. Three is no upper limit:
// 1234 and 100000 keep all their digits.
void TestRunde::zaehlerTexte_data()
{
    QTest::addColumn<qint64>("zahl");
    QTest::addColumn<QString>("bildschirm");
    QTest::addColumn<QString>("papier");

    QTest::addRow("0") << qint64(0) << u"0"_s << u"000"_s;
    QTest::addRow("7") << qint64(7) << u"7"_s << u"007"_s;
    QTest::addRow("42") << qint64(42) << u"42"_s << u"042"_s;
    QTest::addRow("999") << qint64(999) << u"999"_s << u"999"_s;
    QTest::addRow("1234") << qint64(1234) << u"1234"_s << u"1234"_s;
    QTest::addRow("100000") << qint64(100000) << u"100000"_s << u"100000"_s;
}

void TestRunde::zaehlerTexte()
{
    QFETCH(qint64, zahl);
    QFETCH(QString, bildschirm);
    QFETCH(QString, papier);
    QCOMPARE(zahlAlsText(zahl), bildschirm);
    QCOMPARE(dreiStellen(zahl), papier);
}

// Only the ordinary blank U+0020 is removed, and only at the end. A tab stops the removal, so "a",
// tab, blank loses just the blank, and a no-break space stays.
void TestRunde::endBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ohne");

    QTest::addRow("nur_blanks") << u"   "_s << QString();
    QTest::addRow("innere_bleiben") << u"a b  "_s << u"a b"_s;
    QTest::addRow("vorne_bleibt") << u"  a"_s << u"  a"_s;
    QTest::addRow("tab_bleibt") << u"a\t "_s << u"a\t"_s;
    QTest::addRow("geschuetztes_blank_bleibt") << u"a\u00A0"_s << u"a\u00A0"_s;
}

void TestRunde::endBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, ohne);
    QCOMPARE(ohneEndBlanks(text), ohne);
}

// Control characters below U+0020 become the picture at U+2400 plus their code, so ESC, 0x1B,
// turns into U+241B. DEL has its picture at U+2421, outside that sum. The range from U+0080 has no
// pictures and is written out, as in \x9b. A surrogate without its partner becomes U+FFFD, while a
// complete pair, such as the emoji, stays.
void TestRunde::steuerzeichenSichtbar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("imFenster");
    QTest::addColumn<QString>("imTerminal");

    // For texts that must come out the same in the window and in the terminal; a row where the two
    // differ is added directly.
    const auto ueberall = [](const char *name, const QString &text, const QString &sichtbar) {
        QTest::addRow("%s", name) << text << sichtbar << sichtbar;
    };
    ueberall("esc_und_bel", u"Miaut \x1b]0;TITEL\x07"_s, u"Miaut \u241B]0;TITEL\u2407"_s);
    // The length of 6 is given because the text contains a NUL: without it fromUtf16 would stop
    // there and the characters behind it would go untested.
    ueberall("tab_nul_cr_lf", QString::fromUtf16(u"a\t\0b\r\n", 6), u"a\u2409\u2400b\u240D\u240A"_s);
    ueberall("del", u"x\x7f"_s, u"x\u2421"_s);
    ueberall("c1_ohne_bild", u"a\u009B2J"_s, u"a\\x9b2J"_s);
    ueberall("umlaute_und_emoji_bleiben", u"Bär \U0001F43B\u00A0\u00FF"_s, u"Bär \U0001F43B\u00A0\u00FF"_s);
    ueberall("einzelnes_surrogat", u"lat"_s + QChar(0xDCE4) + u"in"_s, u"lat\uFFFDin"_s);
    // A label ends their reach at its own text; a terminal's line goes on after them.
    QTest::addRow("richtungszeichen_nur_im_terminal")
        << u"\u2029\u202A\u202Eabc\u202C\u2066\u2069\u206A\u200F"_s << u"\u2029\u202A\u202Eabc\u202C\u2066\u2069\u206A\u200F"_s
        << u"\u2029\\u202a\\u202eabc\\u202c\\u2066\\u2069\u206A\u200F"_s;
}

void TestRunde::steuerzeichenSichtbar()
{
    QFETCH(QString, text);
    QFETCH(QString, imFenster);
    QFETCH(QString, imTerminal);
    // The leading :: is needed, as the test slot of the same name hides the free function inside
    // the class. The same goes for ::verfuegbarkeit further down.
    QCOMPARE(::steuerzeichenSichtbar(text), imFenster);
    QCOMPARE(::steuerzeichenSichtbar(text, Sichtbar::ImTerminal), imTerminal);
    // Holds for each row whatever its expected text says: no control character, old or newly put
    // in, may be left in the window's text.
    for (const QChar c : ::steuerzeichenSichtbar(text))
        QVERIFY(c.category() != QChar::Other_Control);
}

void TestRunde::verfuegbarkeit_data()
{
    QTest::addColumn<Element>("element");
    QTest::addColumn<Zustand>("zustand");
    QTest::addColumn<bool>("an");

    // Element, then offered in the start state, while loading, after loading, in a round, while printing.
    const struct {
        // Written out by hand and not derived from ::verfuegbarkeit, so that a mistaken change
        // there shows up as a difference. Whoever changes what a state offers has to change both
        // tables.
        Element element;
        bool start, laedt, nachLaden, inRunde, druckt;
    } tabelle[] = {
        {Element::mnu_Datei, true, true, true, true, true},
        {Element::mnu_Laden, true, false, false, false, false},
        {Element::mnu_Druck, false, false, true, true, false},
        {Element::mnu_Druck_Liste, false, false, true, true, false},
        {Element::mnu_Druck_Ergebnis, false, false, false, true, false},
        {Element::mnu_ende, true, true, true, true, true},
        {Element::mnu_quisen, false, false, true, true, false},
        {Element::mnu_Quisen_neu, false, false, true, true, false},
        {Element::mnu_info, true, true, true, true, true},
        {Element::txt_Suchbegriff, false, false, false, true, false},
        {Element::cmd_Ergebnis, false, false, false, true, false},
    };
    // The table's sizes against the names moc counted: a state or element added
    // elsewhere than last would leave a column or a row unchecked.
    QCOMPARE(QMetaEnum::fromType<Zustand>().keyCount(), int(zustaende));
    QCOMPARE(QMetaEnum::fromType<Element>().keyCount(), int(elemente));
    QCOMPARE(std::size(tabelle), ::verfuegbarkeit.size());
    // Each element gives five rows, one for each state, named after both, as in mnu_Laden_start,
    // so a failure names the pair at fault.
    for (const auto &zeile : tabelle) {
        const char *name = QMetaEnum::fromType<Element>().valueToKey(int(zeile.element));
        QTest::addRow("%s_start", name) << zeile.element << Zustand::Start << zeile.start;
        QTest::addRow("%s_laedt", name) << zeile.element << Zustand::Laedt << zeile.laedt;
        QTest::addRow("%s_nach_laden", name) << zeile.element << Zustand::NachLaden << zeile.nachLaden;
        QTest::addRow("%s_in_runde", name) << zeile.element << Zustand::InRunde << zeile.inRunde;
        QTest::addRow("%s_druckt", name) << zeile.element << Zustand::Druckt << zeile.druckt;
    }
}

void TestRunde::verfuegbarkeit()
{
    QFETCH(Element, element);
    QFETCH(Zustand, zustand);
    QFETCH(bool, an);
    QCOMPARE(bietet(zustand, element), an);
    // Each element has one row, so the window switches it once.
    QCOMPARE(std::count_if(::verfuegbarkeit.begin(), ::verfuegbarkeit.end(),
                           [&](const Verfuegbarkeit &z) { return z.element == element; }),
             1);

    // A command's own operation takes it exactly where the table offers it,
    // whatever the window would let through.
    Spielverlauf spiel = verlaufIn(zustand);
    // Makes sure the preparation really arrived, since verlaufIn passes over refused commands.
    // Otherwise a refusal below could be correct for the wrong state.
    QCOMPARE(spiel.zustand(), zustand);
    // Stays empty for elements without an operation of their own in Spielverlauf, such as the menu
    // headings or the text field. For those, only the table lookup above is checked.
    std::optional<bool> angenommen;
    switch (element) {
    case Element::mnu_Laden: angenommen = spiel.beginneLaden(); break;
    case Element::mnu_Quisen_neu: angenommen = spiel.starteRunde(); break;
    case Element::mnu_Druck_Liste: angenommen = spiel.beginneDruck(Ausdruck::Liste); break;
    case Element::mnu_Druck_Ergebnis: angenommen = spiel.beginneDruck(Ausdruck::Ergebnis); break;
    // What counts is whether a verdict comes back at all, not whether it is favourable: a wrong
    // answer would be accepted just the same.
    case Element::cmd_Ergebnis: angenommen = spiel.beantworte(u"Haus"_s).has_value(); break;
    default: break;
    }
    if (angenommen)
        QCOMPARE(*angenommen, an);
}

void TestRunde::zustaendeFolgenDenBefehlen()
{
    Spielverlauf spiel;
    QCOMPARE(spiel.zustand(), Zustand::Start);
    QVERIFY(spiel.beginneLaden());
    QCOMPARE(spiel.zustand(), Zustand::Laedt);
    QVERIFY(spiel.lade(zweiPaare()));
    QCOMPARE(spiel.zustand(), Zustand::NachLaden);
    QCOMPARE(spiel.stand().Anzahl, 2);
    // A printout comes back to where it began.
    QVERIFY(spiel.beginneDruck(Ausdruck::Liste));
    QCOMPARE(spiel.zustand(), Zustand::Druckt);
    QVERIFY(spiel.druckBeendet());
    QCOMPARE(spiel.zustand(), Zustand::NachLaden);
    // Printing the list before any round must not begin one: the attempts still have no value.
    QVERIFY(!spiel.stand().Versuche.has_value());

    FakeZufall zufall;
    // With two rows, 0.9 gives 1.8 and so row 2, Baum, which is the term answered below; 0.0 gives
    // row 1 for the draw in the second round.
    zufall.werte << 0.9f << 0.0f << 0.0f;
    QVERIFY(spiel.starteRunde());
    QCOMPARE(spiel.zustand(), Zustand::InRunde);
    QVERIFY(spiel.zieheNaechsten(zufall));
    QCOMPARE(spiel.stand().Nummer, 2);
    const auto urteil = spiel.beantworte(u"Baum  "_s);
    QVERIFY(urteil && urteil->richtig);
    QVERIFY(spiel.zaehleTreffer());
    QCOMPARE(spiel.stand().Versuche, std::optional<qint64>(1));
    QCOMPARE(spiel.stand().Richtig, 1);

    // Again in a round: the counters start afresh, the state stays.
    QVERIFY(spiel.starteRunde());
    QCOMPARE(spiel.zustand(), Zustand::InRunde);
    QCOMPARE(spiel.stand().Versuche, std::optional<qint64>(0));
    QCOMPARE(spiel.stand().Richtig, 0);
    QVERIFY(spiel.zieheNaechsten(zufall));
    QCOMPARE(spiel.stand().Nummer, 1);
    // The same detour as before, now begun in a round: the end of a printout has to restore the
    // state it started from, not a fixed one.
    QVERIFY(spiel.beginneDruck(Ausdruck::Ergebnis));
    QVERIFY(spiel.druckBeendet());
    QCOMPARE(spiel.zustand(), Zustand::InRunde);
}

void TestRunde::verweigertWasDerZustandNichtBietet()
{
    // No values are queued, because each draw in this test is expected to be refused.
    FakeZufall zufall;
    Spielverlauf spiel;
    QVERIFY(!spiel.starteRunde());
    QVERIFY(!spiel.zieheNaechsten(zufall));
    QVERIFY(!spiel.beantworte(u"Haus"_s));
    QVERIFY(!spiel.zaehleTreffer());
    QCOMPARE(spiel.zustand(), Zustand::Start);
    QVERIFY(!spiel.stand().Versuche.has_value());
    // A table is taken only from a load under way; one without a row offers nothing to play.
    QVERIFY(!spiel.lade(zweiPaare()));
    QVERIFY(!spiel.ladenGescheitert());
    QVERIFY(!spiel.beginneDruck(Ausdruck::Liste));
    QVERIFY(!spiel.druckBeendet());
    QCOMPARE(spiel.zustand(), Zustand::Start);
    QVERIFY(spiel.beginneLaden());
    QVERIFY(!spiel.beginneLaden());
    // An empty table is refused without ending the load: the state stays at Laedt until
    // ladenGescheitert leads back to Start, from where a new load can begin.
    QVERIFY(!spiel.lade({}));
    QVERIFY(!spiel.starteRunde());
    QVERIFY(!spiel.beginneDruck(Ausdruck::Liste));
    QCOMPARE(spiel.zustand(), Zustand::Laedt);
    QVERIFY(spiel.ladenGescheitert());
    QCOMPARE(spiel.zustand(), Zustand::Start);

    // After loading: no second load, and no answer before a round.
    QVERIFY(spiel.beginneLaden());
    QVERIFY(spiel.lade(zweiPaare()));
    QVERIFY(!spiel.beginneLaden());
    // This table would be valid by itself, one pair for a count of one, so the refusal can only
    // come from the state. Haus in row 1 and the count of 2 show that nothing was overwritten.
    QVERIFY(!spiel.lade({1, {{u"Anders"_s, u"Etwas anderes"_s}}}));
    QVERIFY(!spiel.ladenGescheitert());
    QCOMPARE(spiel.stand().Anzahl, 2);
    QCOMPARE(spiel.stand().Begriff(1), u"Haus"_s);
    QVERIFY(!spiel.zieheNaechsten(zufall));
    QVERIFY(!spiel.beantworte(u"Haus"_s));
    QVERIFY(!spiel.zaehleTreffer());
    QCOMPARE(spiel.zustand(), Zustand::NachLaden);
    QVERIFY(!spiel.stand().Versuche.has_value());
    QCOMPARE(spiel.stand().Richtig, 0);

    // In a round the term table is still closed to loading.
    QVERIFY(spiel.starteRunde());
    QVERIFY(!spiel.beginneLaden());
    QVERIFY(!spiel.lade({1, {{u"Anders"_s, u"Etwas anderes"_s}}}));
    QCOMPARE(spiel.stand().Begriff(1), u"Haus"_s);
    QCOMPARE(spiel.zustand(), Zustand::InRunde);

    // While a printout is laid out, nothing starts more work, and no answer is taken.
    QVERIFY(spiel.beginneDruck(Ausdruck::Ergebnis));
    QVERIFY(!spiel.beginneDruck(Ausdruck::Liste));
    QVERIFY(!spiel.starteRunde());
    QVERIFY(!spiel.beantworte(u"Haus"_s));
    QVERIFY(!spiel.zaehleTreffer());
    QVERIFY(!spiel.zieheNaechsten(zufall));
    QCOMPARE(spiel.zustand(), Zustand::Druckt);
    QVERIFY(spiel.druckBeendet());
    // The first call has already returned to the round, so a second report of the end finds no
    // printout and must not move the state again.
    QVERIFY(!spiel.druckBeendet());
    QCOMPARE(spiel.zustand(), Zustand::InRunde);
}

// A table fits only if its count is from 1 to 60 and equals the number of pairs it brings. Each
// row breaks one of these conditions or both.
void TestRunde::ladeVerweigertUnpassendeTabelle_data()
{
    QTest::addColumn<Begriffsdaten>("daten");

    // A table without a row offers nothing to play.
    QTest::addRow("ohne_zeile") << Begriffsdaten{};
    QTest::addRow("anzahl_null_mit_paar") << paare(0, 1);
    QTest::addRow("anzahl_negativ") << paare(-3, 0);
    // More rows than the table has: a release build would write past its end.
    QTest::addRow("einundsechzig_paare") << paare(61, 61);
    QTest::addRow("sechzig_angesagt_einundsechzig_da") << paare(60, 61);
    // Fewer pairs than the count: a round could draw an empty row.
    QTest::addRow("weniger_paare_als_anzahl") << paare(3, 2);
    QTest::addRow("anzahl_ohne_paare") << paare(1, 0);
    QTest::addRow("mehr_paare_als_anzahl") << paare(2, 3);
}

void TestRunde::ladeVerweigertUnpassendeTabelle()
{
    QFETCH(Begriffsdaten, daten);

    Spielverlauf spiel;
    QVERIFY(spiel.beginneLaden());
    QVERIFY(!spiel.lade(daten));
    // A refusal must come before anything is written. With a count of 3 and two pairs, the first
    // pair is good in itself, so copying first and checking later would leave a term in row 1.
    QCOMPARE(spiel.zustand(), Zustand::Laedt);
    QCOMPARE(spiel.stand().Anzahl, 0);
    QVERIFY(spiel.stand().Begriff(1).isEmpty());
    Spielstand stand;
    // The same table goes straight to uebernehme as well, so the check is shown to sit there too,
    // and not just in the state handling of Spielverlauf.
    QVERIFY(!uebernehme(stand, daten));
    QCOMPARE(stand.Anzahl, 0);
    QVERIFY(stand.Begriff(1).isEmpty());
    // Rows run from 1 to maxPaare; the numbers just outside on either side are refused through the
    // return value.
    QVERIFY(!stand.setzePaar(Spielstand::maxPaare + 1, u"Zu viel"_s, QString()));
    QVERIFY(!stand.setzePaar(0, u"Zu wenig"_s, QString()));

    // Refused, the load under way still takes a table that fits.
    QVERIFY(spiel.lade(paare(60, 60)));
    QCOMPARE(spiel.zustand(), Zustand::NachLaden);
    QCOMPARE(spiel.stand().Begriff(60), u"Begriff 60"_s);
}

// Runs with a QCoreApplication and needs no display, so nothing in these tests may create a
// widget.
QTEST_GUILESS_MAIN(TestRunde)
#include "tst_runde.moc"
