#pragma once
// The real opening screen behind the start-up seam: a screen made for each
// showing, shown modally and discarded once the player has closed it.

#include "platform/plattform.h"

class QtEroeffnung final : public Eroeffnung {
public:
    explicit QtEroeffnung(const Versionsangaben &version);
    void zeigeModal() override;

private:
    const Versionsangaben &m_version;
};
