#include "ui/druckvorgang.h"

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace {

// Long enough to lay out many short lines at once, short enough for the window to paint in between.
constexpr std::chrono::milliseconds scheibe(20);
// A line goes to the printer in slices of this many characters: laid out
// whole, a line of millions would hold the window for minutes.
constexpr qsizetype teillaenge = 4096;

} // namespace

Druckvorgang::Druckvorgang(QWidget *fenster, Drucker &drucker, QList<QStringList> zeilen, const QString &titel)
    : Vorgang(fenster, titel, u"dlg_Drucken"_s), m_drucker(drucker), m_zeilen(std::move(zeilen))
{
    m_takt.setInterval(0);
    connect(&m_takt, &QTimer::timeout, this, &Druckvorgang::schritt);
}

Druckvorgang::~Druckvorgang()
{
    brichAb();
}

QString Druckvorgang::fortschrittstext() const
{
    const int seiten = m_drucker.seiten();
    return u"Der Ausdruck wird erstellt …\n"_s
           + (seiten == 1 ? u"bisher 1 Seite"_s : u"bisher %1 Seiten"_s.arg(seiten));
}

void Druckvorgang::beginne()
{
    schritt();
    if (laeuft())
        m_takt.start();
}

void Druckvorgang::halteAn()
{
    m_takt.stop();
    m_drucker.brichAuftragAb();
}

void Druckvorgang::schritt()
{
    if (!laeuft())
        return;
    QElapsedTimer dauer;
    dauer.start();
    while (m_naechste < m_zeilen.size() && dauer.elapsed() < scheibe.count()) {
        const QStringList &stuecke = m_zeilen.at(m_naechste);
        qsizetype rest = -m_stelle;
        for (qsizetype i = m_stueck; i < stuecke.size() && rest <= teillaenge; ++i)
            rest += stuecke.at(i).size();
        if (rest <= teillaenge) {
            QString ende = stuecke.at(m_stueck).sliced(m_stelle);
            for (qsizetype i = m_stueck + 1; i < stuecke.size(); ++i)
                ende += stuecke.at(i);
            m_drucker.druckeZeile(ende);
            ++m_naechste;
            m_stueck = 0;
            m_stelle = 0;
            continue;
        }
        // A slice of the piece under way, never between the halves of a
        // surrogate pair or of a CR LF.
        for (; m_stelle == stuecke.at(m_stueck).size(); ++m_stueck)
            m_stelle = 0;
        const QString &stueck = stuecke.at(m_stueck);
        qsizetype laenge = std::min(teillaenge, stueck.size() - m_stelle);
        const QChar letztes = stueck.at(m_stelle + laenge - 1);
        if (laenge > 1 && (letztes.isHighSurrogate() || letztes == u'\r'))
            --laenge;
        m_drucker.druckeZeilenteil(stueck.sliced(m_stelle, laenge));
        m_stelle += laenge;
    }
    if (m_naechste >= m_zeilen.size()) {
        m_takt.stop();
        m_fehler = m_drucker.beendeAuftrag();
        schliesseAb();
        return;
    }
    fortschrittGeaendert();
}
