#include "ui/fortschrittsanzeige.h"

#include "ui/vorgang.h"

#include <QProgressDialog>

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

constexpr std::chrono::milliseconds dialogNach(500);

} // namespace

Fortschrittsanzeige::Fortschrittsanzeige(Vorgang &vorgang, QWidget *fenster, const QString &titel,
                                         const QString &dialogname)
    : m_vorgang(vorgang), m_fenster(fenster), m_titel(titel), m_dialogname(dialogname)
{
    m_zeitgeber.setSingleShot(true);
    connect(&m_zeitgeber, &QTimer::timeout, this, &Fortschrittsanzeige::zeige);
}

Fortschrittsanzeige::~Fortschrittsanzeige()
{
    schliesse();
}

void Fortschrittsanzeige::beginne()
{
    m_zeitgeber.start(dialogNach);
}

void Fortschrittsanzeige::zeigeFortschritt()
{
    if (m_dialog)
        m_dialog->setLabelText(m_vorgang.fortschrittstext());
}

void Fortschrittsanzeige::schliesse()
{
    m_zeitgeber.stop();
    // Deleted later: this may run from one of the dialog's own signals.
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
    m_dialog = nullptr;
}

void Fortschrittsanzeige::zeige()
{
    auto *dialog = new QProgressDialog(m_vorgang.fortschrittstext(), u"Abbrechen"_s, 0, 0, m_fenster);
    m_dialog = dialog;
    dialog->setObjectName(m_dialogname);
    dialog->setWindowTitle(m_titel);
    // Not modal: the window's „Ende“ and its close button must still reach it;
    // the state leaves nothing else on offer meanwhile.
    dialog->setWindowModality(Qt::NonModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    const auto abbrechen = [this] { m_vorgang.abbrechenImDialog(); };
    connect(dialog, &QProgressDialog::canceled, this, abbrechen);
    connect(dialog, &QDialog::rejected, this, abbrechen);
    dialog->show();
}
