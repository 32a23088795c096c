/*
 * Lends Qt two German environment variables for its one reading of the system's language and, once
 * the application object exists, installs Qt's German texts and a German default locale.
 */
#include "platform/sprache.h"

#include "platform/umgehungen.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>
#include <optional>
#include <string>

void setzeSystemspracheDeutsch()
{
    // LC_ALL outranks every other variable in Qt's reading; LANGUAGE gives the
    // system's list of languages, read at first use too.
    struct Variable {
        const char *name;
        const char *deutsch;
        // No value means the variable was unset: it is then removed again, not set to an empty
        // text.
        std::optional<std::string> wert;
    };
    Variable variablen[] = {{"LC_ALL", "de_DE.UTF-8", {}}, {"LANGUAGE", "de_DE:de", {}}};
    for (Variable &v : variablen) {
        if (const char *wert = std::getenv(v.name))
            v.wert = wert;
        setenv(v.name, v.deutsch, 1);
    }
    const QLocale system = QLocale::system();
    // Asked only to make Qt read LANGUAGE before it is restored.
    static_cast<void>(system.uiLanguages());
    for (const Variable &v : variablen) {
        if (v.wert)
            setenv(v.name, v.wert->c_str(), 1);
        else
            unsetenv(v.name);
    }
    meldeUmgehung(Umgehung::Dialogsprache, true, QStringLiteral("Qts Systemsprache ist Deutsch"));
}

void installiereDeutscheTexte()
{
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // The application owns the translator; if loading fails it stays uninstalled, but the default
    // locale turns German all the same.
    auto *qtTexte = new QTranslator(QCoreApplication::instance());
    if (qtTexte->load(deutsch, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexte);
    QLocale::setDefault(deutsch);
}
