#pragma once
// The real random source, seeded from the clock once per run.

#include "core/zufallsquelle.h"

#include <random>

class UhrZufall final : public Zufallsquelle {
public:
    void saeAusDerUhr() override;
    float naechsterWert() override;

private:
    std::mt19937 m_generator;
};
