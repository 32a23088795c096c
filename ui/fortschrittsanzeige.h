#pragma once
// The progress dialog of work under way: it comes up after half a second,
// not modal, with the job's progress text and "Abbrechen", and goes when the
// job ends.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QProgressDialog;
class QWidget;
class Vorgang;

class Fortschrittsanzeige final : public QObject {
public:
    Fortschrittsanzeige(Vorgang &vorgang, QWidget *fenster, const QString &titel, const QString &dialogname);
    ~Fortschrittsanzeige() override;

    void beginne();
    // The job's progress text, once the dialog is shown.
    void zeigeFortschritt();
    void schliesse();

private:
    void zeige();

    Vorgang &m_vorgang;
    QPointer<QWidget> m_fenster;
    QString m_titel;
    QString m_dialogname;
    QTimer m_zeitgeber;
    QPointer<QProgressDialog> m_dialog;
};
