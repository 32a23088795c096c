#pragma once
// Work under way in the window, whatever it does: it starts and returns, it
// ends once, with its result, by the player's "Abbrechen" or, without a
// result, by the window; a Fortschrittsanzeige shows its progress text from
// half a second on.

#include <QObject>
#include <QString>

#include <memory>

class Fortschrittsanzeige;
class QWidget;

class Vorgang : public QObject {
    Q_OBJECT

public:
    ~Vorgang() override;

    // A short job may end before this returns. Only once.
    void starte();
    // Ends the job at once; beendet does not come after this. The dialog
    // goes, and a job still under way is stopped.
    void brichAb();
    bool laeuft() const { return m_laeuft; }
    // Ended by "Abbrechen" in the dialog, without a result of its own.
    bool abgebrochen() const { return m_abgebrochen; }
    virtual QString fortschrittstext() const = 0;

Q_SIGNALS:
    // At most once, on the window's thread, from the event loop or from within
    // starte; the job's result is read then. A slot may delete the job later.
    void beendet();

protected:
    // A child of fenster: a window destroyed mid-job ends it with it. The
    // dialog is fenster's child, named dialogname.
    Vorgang(QWidget *fenster, const QString &titel, const QString &dialogname);

    virtual void beginne() = 0;
    // Stops work that has not finished, at most once; nothing is delivered
    // after it. Each final class calls brichAb in its destructor, while this
    // is still its own.
    virtual void halteAn() = 0;
    // The work is done and its result stored: beendet comes, unless the job
    // ended before.
    void schliesseAb();
    void fortschrittGeaendert();

private:
    friend class Fortschrittsanzeige;
    // From the dialog's "Abbrechen" or its close.
    void abbrechenImDialog();
    // Ends the job, stopping its work if told; false when it had ended already.
    bool ende(bool anhalten);

    std::unique_ptr<Fortschrittsanzeige> m_anzeige;
    bool m_laeuft = false;
    bool m_beendet = false;
    bool m_abgebrochen = false;
};
