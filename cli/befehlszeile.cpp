/*
 * Turns the program's arguments into one Befehlszeile value and supplies the texts for help and
 * version. leseBefehlszeile lets QCommandLineParser split the arguments, then takes the first case
 * that applies: a parse error, help, version, an empty file name, checking, playing. After a parse
 * error two helpers go through the raw arguments again to quote an option as it was typed. Nothing
 * is printed here; an error travels back as text in the value.
 */
#include "cli/befehlszeile.h"

#include "core/texte.h"
#include "platform/versionsangaben.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace {

// The parser names an unknown option without its dashes; the player reads it
// as typed, "-platform" as much as "--platform".
QString wieGetippt(const QStringList &argumente, const QString &name)
{
    // The first entry is the program's name, so the list must not be empty. Past "--" come file
    // names, and one that looks like an option must not be matched.
    for (const QString &argument : argumente.sliced(1)) {
        if (argument == u"--"_s)
            break;
        const QString option = argument.section(u'=', 0, 0);
        if (option.startsWith(u'-') && QStringView(option).sliced(option.startsWith(u"--"_s) ? 2 : 1) == name)
            return option;
    }
    return (name.size() == 1 ? u"-"_s : u"--"_s) + name;
}

// The parser says only that an option without a value got one; the player
// reads which, as typed.
QString mitWert(const QStringList &argumente, const QList<QCommandLineOption> &optionen)
{
    for (const QString &argument : argumente.sliced(1)) {
        if (argument == u"--"_s)
            break;
        if (!argument.startsWith(u'-') || !argument.contains(u'='))
            continue;
        // "--pruefen=a.txt" gives "--pruefen" to quote and "pruefen" to look up among the names.
        const QString option = argument.section(u'=', 0, 0);
        const QStringView name = QStringView(option).sliced(option.startsWith(u"--"_s) ? 2 : 1);
        for (const QCommandLineOption &o : optionen) {
            if (o.names().contains(name))
                return option;
        }
    }
    return {};
}

} // namespace

Befehlszeile leseBefehlszeile(const QStringList &argumente)
{
    // Qt's own help and version options word their texts in English; these are ours.
    QCommandLineParser parser;
    // Makes "-pruefen" one long option instead of a cluster of single letters. Both helpers above
    // count on this when they take everything after the dash as the name.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption hilfe({u"h"_s, u"help"_s, u"hilfe"_s}, u"Zeigt diese Hilfe."_s);
    const QCommandLineOption version({u"v"_s, u"version"_s}, u"Zeigt die Version."_s);
    const QCommandLineOption pruefen(u"pruefen"_s, u"Prüft Begriffsdateien."_s);
    parser.addOption(hilfe);
    parser.addOption(version);
    parser.addOption(pruefen);

    Befehlszeile b;
    const auto fehler = [&b](const QString &text) {
        b.art = Befehlszeile::Art::Fehler;
        // An option or a name as typed may hold escape sequences, which the terminal must only show.
        b.fehler = steuerzeichenSichtbar(text, Sichtbar::ImTerminal) + u" „wortolino --help“ zeigt, wie es geht."_s;
        return b;
    };
    // parse hands a failure back, whereas process would print a message and end the program.
    // Unknown options are dealt with first, which leaves mitWert the faults of known ones.
    if (!parser.parse(argumente)) {
        const QStringList unbekannt = parser.unknownOptionNames();
        if (!unbekannt.isEmpty())
            return fehler(u"Die Option „%1“ gibt es nicht."_s.arg(wieGetippt(argumente, unbekannt.constFirst())));
        const QString option = mitWert(argumente, {hilfe, version, pruefen});
        if (option.endsWith(u"pruefen"_s))
            return fehler(u"„%1“ nimmt keinen Wert an; die Dateien folgen nach einem Leerzeichen: „wortolino --pruefen DATEI...“."_s.arg(option));
        if (!option.isEmpty())
            return fehler(u"„%1“ nimmt keinen Wert an."_s.arg(option));
        return fehler(u"Die Befehlszeile lässt sich nicht lesen."_s);
    }
    // Help goes before version and the file checks: "--help --version" yields Hilfe, and so does
    // "--help" with an empty file name.
    if (parser.isSet(hilfe)) {
        b.art = Befehlszeile::Art::Hilfe;
        return b;
    }
    if (parser.isSet(version)) {
        b.art = Befehlszeile::Art::Version;
        return b;
    }
    // Includes whatever follows "--". The search for QString() below finds "" too, since Qt
    // compares null and empty strings as equal.
    const QStringList dateien = parser.positionalArguments();
    // An empty name is most often a variable that a script forgot to set.
    if (dateien.contains(QString()))
        return fehler(u"Ein leerer Dateiname ist keine Begriffsdatei."_s);
    if (parser.isSet(pruefen)) {
        if (dateien.isEmpty())
            return fehler(u"„--pruefen“ braucht mindestens eine Begriffsdatei."_s);
        b.art = Befehlszeile::Art::Pruefen;
        b.dateien = dateien;
        return b;
    }
    if (dateien.size() > 1)
        return fehler(u"Das Spiel lädt nur eine Begriffsdatei; mehrere prüft „--pruefen“."_s);
    // An empty name was refused above, so an empty b.datei means that none was given.
    if (!dateien.isEmpty())
        b.datei = dateien.constFirst();
    return b;
}

QString hilfetext()
{
    // Written by hand, not built from the parser: an option changed in leseBefehlszeile must be
    // changed here as well. The return values at the end are those of pruefeDateien.
    return uR"(Aufruf: wortolino [DATEI]
        wortolino --pruefen DATEI...

Das heitere Wortolino: ein Ratespiel, in dem Begriffe zu ihrer Umschreibung
erraten werden.

  DATEI               lädt diese Begriffsdatei, sobald der
                      Eröffnungsbildschirm geschlossen ist, wie „Daten Laden“
  --pruefen DATEI...  prüft Begriffsdateien ohne Fenster und ohne Anzeige:
                      je Datei eine Zeile, dazu Warnungen mit ihrer Zeile
  -h, --help          zeigt diese Hilfe
  -v, --version       zeigt die Version
  --                  beendet die Optionen: was folgt, ist eine Datei, auch
                      wenn ihr Name mit „-“ beginnt

Rückgabewert von --pruefen: 0, wenn jede Datei ohne Warnung lädt; 1, wenn
eine warnt; 2, wenn eine sich nicht laden lässt.
)"_s;
}

QString versionstext()
{
    const Versionsangaben &v = Versionsangaben::dieses();
    // Each arg call fills the lowest-numbered markers left, so the calls must follow the order of
    // %1 to %6.
    return u"%1 %2.%3.%4\n%5, %6\n"_s.arg(v.produktname)
        .arg(v.major)
        .arg(v.minor)
        .arg(v.revision)
        .arg(v.firmenname, v.copyright);
}
