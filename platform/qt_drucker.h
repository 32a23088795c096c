#pragma once
// The real print dialog and printer: each job paints its lines, one monospace
// font throughout, onto the printer that the dialog configured.

#include "platform/plattform.h"

#include <memory>

class QPainter;
class QPrinter;

class QtDrucker final : public Drucker {
public:
    QtDrucker();
    ~QtDrucker() override;

    bool waehle(QWidget *eltern) override;
    void druckeZeile(const QString &text) override;
    void beendeAuftrag() override;

    // For tests that read the pages back: from now on waehle shows no dialog
    // and each job is written to this PDF file through the same rendering.
    void druckeInPdfDatei(const QString &pfad);

private:
    QPrinter &printer();
    bool beginneAuftrag();
    void zeichneZeile(const QString &zeile);

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    QString m_pdfDatei;
    // Lines go out only after a confirmed dialog, so a cancelled one prints nothing.
    bool m_bestaetigt = false;
    qreal m_y = 0;
};
