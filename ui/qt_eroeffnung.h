#pragma once
// The real opening screen behind the start-up seam: a screen made for each
// showing, shown modally and discarded once the player has closed it.

#include "platform/plattform.h"

#include <QPointer>
#include <QWidget>

class QtEroeffnung final : public Eroeffnung {
public:
    explicit QtEroeffnung(const Versionsangaben &version);
    // The window the screen belongs to in the window system's eyes; the
    // screen stays a window of its own.
    void gehoertZu(QWidget &hauptfenster);
    void zeigeModal() override;

private:
    const Versionsangaben &m_version;
    QPointer<QWidget> m_hauptfenster;
};
