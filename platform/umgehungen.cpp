/*
 * Looks up a workaround by its kind and logs one line about it, which the category's warning
 * threshold drops unless a logging rule admits debug output.
 */
#include "platform/umgehungen.h"

// Quiet unless asked for: a player's terminal shows nothing of it.
Q_LOGGING_CATEGORY(wortolinoPlattform, "wortolino.plattform", QtWarningMsg)

using namespace Qt::StringLiterals;

namespace {

const Umgehungseintrag &eintrag(Umgehung art)
{
    return umgehungen[static_cast<std::size_t>(art)];
}

// The list is indexed by its kinds.
constexpr bool listeGeordnet()
{
    // Were the entries for kinds 0 and 1 swapped, i = 0 would find kind 1 and stop the build,
    // before eintrag could name the wrong workaround.
    for (std::size_t i = 0; i < umgehungen.size(); ++i)
        if (static_cast<std::size_t>(umgehungen[i].art) != i)
            return false;
    return true;
}
static_assert(listeGeordnet());

} // namespace

void meldeUmgehung(Umgehung art, bool angewandt, const QString &warum)
{
    const Umgehungseintrag &e = eintrag(art);
    // All five texts go into one arg call, so a %1 inside warum is printed as it stands.
    qCDebug(wortolinoPlattform).noquote() << QStringLiteral("%1: %2 (%3, %4) – %5")
                                                 .arg(angewandt ? u"angewandt"_s : u"ausgelassen"_s,
                                                      QString::fromUtf8(e.name), QString::fromUtf8(e.fuer),
                                                      QString::fromUtf8(e.ort), warum);
}

void meldeFehlendenNamen(Umgehung art, const char *name)
{
    meldeUmgehung(art, false, u"Qt kennt „%1“ nicht, es bleibt bei Qts eigenem Verhalten"_s.arg(QLatin1StringView(name)));
}
