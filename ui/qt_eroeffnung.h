#pragma once
// The real opening screen behind the start-up seam: one screen for the whole
// program, shown modally and discarded once the player has closed it.

#include "platform/plattform.h"

#include <memory>

class frm_eroeffnung;

class QtEroeffnung final : public Eroeffnung {
public:
    explicit QtEroeffnung(const Versionsangaben &version);
    ~QtEroeffnung() override;
    void zeigeModal() override;

private:
    const Versionsangaben &m_version;
    std::unique_ptr<frm_eroeffnung> m_fenster;
};
