#include "ui/druckvorgang.h"

#include <QProgressDialog>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::milliseconds dialogNach(500);
// Long enough to lay out many short lines at once, short enough for the window to paint in between.
constexpr std::chrono::milliseconds scheibe(20);
// A line goes to the printer in slices of this many characters: laid out
// whole, a line of millions would hold the window for minutes.
constexpr qsizetype teillaenge = 4096;

QString fortschrittText(int seiten)
{
    return u"Der Ausdruck wird erstellt …\n"_s
           + (seiten == 1 ? u"bisher 1 Seite"_s : u"bisher %1 Seiten"_s.arg(seiten));
}

} // namespace

Druckvorgang::Druckvorgang(QWidget *fenster, Drucker &drucker, QList<QStringList> zeilen, const QString &titel,
                           Fertig fertig)
    : QObject(fenster), m_fenster(fenster), m_drucker(drucker), m_zeilen(std::move(zeilen)), m_titel(titel),
      m_fertig(std::move(fertig))
{
    m_takt.setInterval(0);
    connect(&m_takt, &QTimer::timeout, this, &Druckvorgang::schritt);
}

Druckvorgang::~Druckvorgang()
{
    brichAb();
}

void Druckvorgang::starte()
{
    m_laeuft = true;
    m_seit.start();
    schritt();
    if (m_laeuft)
        m_takt.start();
}

void Druckvorgang::schritt()
{
    if (!m_laeuft)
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
        beende(m_drucker.beendeAuftrag(), false);
        return;
    }
    if (m_seit.elapsed() >= dialogNach.count())
        zeigeFortschritt();
}

void Druckvorgang::zeigeFortschritt()
{
    if (!m_dialog) {
        auto *dialog = new QProgressDialog(QString(), u"Abbrechen"_s, 0, 0, m_fenster);
        m_dialog = dialog;
        dialog->setObjectName(u"dlg_Drucken"_s);
        dialog->setWindowTitle(m_titel);
        // Not modal: the window's „Ende“ and its close button must still reach it;
        // the state leaves nothing else on offer meanwhile.
        dialog->setWindowModality(Qt::NonModal);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(0);
        const auto abbrechen = [this] { beende(std::nullopt, true); };
        connect(dialog, &QProgressDialog::canceled, this, abbrechen);
        connect(dialog, &QDialog::rejected, this, abbrechen);
        dialog->setLabelText(fortschrittText(m_drucker.seiten()));
        dialog->show();
        return;
    }
    m_dialog->setLabelText(fortschrittText(m_drucker.seiten()));
}

void Druckvorgang::beende(std::optional<Druckfehler> fehler, bool abgebrochen)
{
    if (!m_laeuft)
        return;
    if (abgebrochen)
        m_drucker.brichAuftragAb();
    m_laeuft = false;
    m_takt.stop();
    // Deleted later: this may run from one of its own signals.
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
    // Taken first: fertig may delete this job.
    Fertig fertig = std::move(m_fertig);
    if (fertig)
        fertig(std::move(fehler));
}

void Druckvorgang::brichAb()
{
    m_fertig = nullptr;
    beende(std::nullopt, true);
}
