#pragma once
// The scripted random source on its own: it needs core alone, so core's tests
// use it without linking the platform.

#include "core/zufallsquelle.h"
#include "hilfen/skript.h"

class FakeZufall final : public Zufallsquelle {
public:
    void saeAusDerUhr() override { ++gesaet; }
    float naechsterWert() override { return werte.naechste(0.0f); }
    Skript<float> werte{"random value drawn without a scripted one"};
    int gesaet = 0;
};
