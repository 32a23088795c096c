#pragma once
// The real print dialog and printer: each job paints its lines, one monospace
// font throughout, onto a printer set up afresh for it and configured by the
// dialog, and checks afterwards that the job was really made.

#include "platform/plattform.h"

#include <memory>

class QPainter;
class QPrinter;

class QtDrucker final : public Drucker {
public:
    QtDrucker();
    ~QtDrucker() override;

    bool waehle(QWidget *eltern, const Druckauftrag &auftrag) override;
    void druckeZeile(const QString &text) override;
    void druckeZeilenteil(const QString &teil) override;
    std::optional<Druckfehler> beendeAuftrag() override;
    int seiten() const override { return m_seiten; }
    void brichAuftragAb() override;

    // For tests that read the pages back: from now on waehle shows no dialog
    // and each job is written to this PDF file through the same rendering.
    void druckeInPdfDatei(const QString &pfad);

private:
    bool beginneAuftrag();
    void druckeText(const QString &text, bool zeilenende);
    // Lays out one line of the page's text and draws it; unless it is whole,
    // its last line on paper stays undrawn and is returned, to go on with.
    QString zeichneZeile(QStringView zeile, bool ganz);
    std::optional<Druckfehler> pruefeAbgabe() const;
    void entferneEigeneDatei(const QString &datei) const;
    // Ended or cancelled: the next printout starts from nothing of this one.
    void vergissAuftrag();

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_pdfDatei;
    // Lines go out only after a confirmed dialog, so a cancelled one prints nothing.
    bool m_bestaetigt = false;
    int m_folgespalte = 0;
    std::optional<Druckfehler> m_fehler;
    // The regular file this job's PDF went into, by its identity: a failed or
    // cancelled job removes that file and nothing else that may stand at the path.
    struct EigeneDatei {
        quint64 geraet;
        quint64 knoten;
    };
    std::optional<EigeneDatei> m_eigeneDatei;
    qreal m_y = 0;
    int m_seiten = 0;
    // A line that comes in slices: the end not yet drawn, whether its first
    // line on paper is, and the indent of the lines after that.
    QString m_offen;
    bool m_fortsetzung = false;
    qreal m_einzug = 0;
};
