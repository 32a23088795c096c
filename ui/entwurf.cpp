#include "ui/entwurf.h"

#include "ui/twips.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The horizontal margin that QLineEdit keeps inside its contents on either side.
constexpr int innenrand = 2;

class Messfeld final : public QLineEdit {
public:
    // The width left for text, found as QLineEdit finds it when it paints.
    int textbreite()
    {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect innen =
            style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
        return innen.width() - 2 * innenrand;
    }
};

} // namespace

QStringList installierteSchriften(const QStringList &wunsch)
{
    // Qt asks the system for substitutes of every missing face it is given,
    // at several milliseconds each at start, before it tries the next one.
    // Installed faces after the first would only stand in for characters it
    // lacks, and for each font Qt would ask the system for its whole list of
    // fallbacks at once; without them it asks only when a character is missing.
    // Asked once: each answer is a fresh list of all families, and the
    // program adds none while it runs.
    static const QStringList da = QFontDatabase::families();
    for (const QString &familie : wunsch)
        if (da.contains(familie, Qt::CaseInsensitive))
            return {familie};
    return wunsch;
}

QFont schrift12(bool fett)
{
    QFont schrift;
    // The designed face; where it is missing, the first of the sans-serifs the set-up installs.
    schrift.setFamilies(installierteSchriften({u"MS Sans Serif"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s}));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPointSize(12);
    schrift.setBold(fett);
    return schrift;
}

void platziere(QWidget *w, const Twipsrechteck &r)
{
    w->setGeometry(Twips::inPixeln(r.links, w->logicalDpiX()), Twips::inPixeln(r.oben, w->logicalDpiY()),
                   Twips::inPixeln(r.breite, w->logicalDpiX()), Twips::inPixeln(r.hoehe, w->logicalDpiY()));
}

void machAnzeigefeld(QLineEdit *feld)
{
    // A palette is not enough: styles that draw disabled boxes themselves
    // (Adwaita and its dark and high-contrast kin) ignore it and show black on
    // dark grey, or white. A style sheet holds under every style.
    feld->setStyleSheet(u"QLineEdit { background-color: #ffff00; color: #000000; }"_s);
    feld->setEnabled(false);
}

Umschreibungsmass::Umschreibungsmass()
{
    auto feld = std::make_unique<Messfeld>();
    feld->setFont(schrift12(false));
    // Styled as the window's box, whose frame and margins it measures.
    machAnzeigefeld(feld.get());
    platziere(feld.get(), umschreibungsfeld);
    m_breite = feld->textbreite();
    m_feld = std::move(feld);
}

// Here, where QLineEdit is complete.
Umschreibungsmass::~Umschreibungsmass() = default;

bool Umschreibungsmass::passt(const QString &text) const
{
    // Qt measures in 32-bit fixed point, which wraps around for a few million
    // characters: a long text is measured in pieces, as far as needed to tell.
    constexpr qsizetype stueck = 4096;
    const QFontMetrics masse = m_feld->fontMetrics();
    if (text.size() <= stueck)
        return masse.horizontalAdvance(text) <= m_breite;
    qint64 breite = 0;
    for (qsizetype anfang = 0; anfang < text.size() && breite <= m_breite;) {
        qsizetype laenge = std::min(stueck, text.size() - anfang);
        if (anfang + laenge < text.size() && text.at(anfang + laenge - 1).isHighSurrogate())
            --laenge;
        breite += masse.horizontalAdvance(text.sliced(anfang, laenge));
        anfang += laenge;
    }
    return breite <= m_breite;
}
