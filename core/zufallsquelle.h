#pragma once
// Where the next term's row comes from; the real source is seeded from the
// clock, tests hand in the values they need.

class Zufallsquelle {
public:
    virtual ~Zufallsquelle() = default;
    virtual void saeAusDerUhr() = 0;
    // Uniform over 0 <= r < 1, never 1 itself.
    virtual float naechsterWert() = 0;
};
