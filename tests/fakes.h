#pragma once
// Scripted stand-ins for the modal platform services: each keeps a queue of
// answers and a log of what was asked of it. A call nobody scripted fails
// the running test.

#include "platform/plattform.h"
#include "platform/versionsangaben.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <QTest>

#include <functional>

class FakeMeldung final : public Meldung {
public:
    void zeige(QWidget *, const QString &text) override
    {
        gezeigt << text;
        if (beimZeigen)
            beimZeigen();
    }
    QStringList gezeigt;
    // Runs while the box would be open, to look at the window behind it.
    std::function<void()> beimZeigen;
};

class FakeDateiDialog final : public DateiDialog {
public:
    QString oeffnen(QWidget *) override
    {
        ++aufrufe;
        if (antworten.isEmpty()) {
            QTest::qFail("file dialog shown without a scripted answer", __FILE__, __LINE__);
            return {};
        }
        return antworten.dequeue();
    }
    QQueue<QString> antworten; // a path, or an empty text for Cancel
    int aufrufe = 0;
};

class FakeDrucker final : public Drucker {
public:
    bool waehle(QWidget *, const Druckauftrag &auftrag) override
    {
        ++dialoge;
        namen << auftrag.name;
        folgespalten << auftrag.folgespalte;
        if (antworten.isEmpty()) {
            QTest::qFail("print dialog shown without a scripted answer", __FILE__, __LINE__);
            return false;
        }
        return antworten.dequeue();
    }
    void druckeZeile(const QString &text) override { offenerAuftrag << text; }
    std::optional<Druckfehler> beendeAuftrag() override
    {
        auftraege << offenerAuftrag;
        offenerAuftrag.clear();
        return fehler.isEmpty() ? std::nullopt : std::optional(fehler.dequeue());
    }
    QQueue<bool> antworten; // true: confirmed, false: cancelled
    QQueue<Druckfehler> fehler; // the next jobs that fail, and how
    int dialoge = 0;
    QStringList namen;
    QList<int> folgespalten;
    QStringList offenerAuftrag;
    QList<QStringList> auftraege;
};

class FakeZufall final : public Zufallsquelle {
public:
    void saeAusDerUhr() override { ++gesaet; }
    float naechsterWert() override { return werte.isEmpty() ? sonst : werte.dequeue(); }
    QQueue<float> werte;
    float sonst = 0.0f;
    int gesaet = 0;
};

class FakeEroeffnung final : public Eroeffnung {
public:
    void zeigeModal() override { ++gezeigt; }
    int gezeigt = 0;
};

struct FakePlattform {
    FakeMeldung meldung;
    FakeDateiDialog dateiDialog;
    FakeDrucker drucker;
    FakeZufall zufall;
    FakeEroeffnung eroeffnung;
    Versionsangaben version{QStringLiteral("Wortolino"), QStringLiteral("Das heitere Wortolino"),
                            QStringLiteral("Ombrecht Lernsoftware"), QStringLiteral("Copyright Ombrecht"), 1, 0, 0};
    Plattform plattform{meldung, dateiDialog, drucker, zufall, eroeffnung, version};
};
