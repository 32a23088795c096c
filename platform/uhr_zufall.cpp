#include "platform/uhr_zufall.h"

#include <chrono>
#include <cmath>

void UhrZufall::saeAusDerUhr()
{
    m_generator.seed(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

float UhrZufall::naechsterWert()
{
    // generate_canonical<float> may round up to 1.0 on rare draws; 24 random
    // bits over 2^24 are exact in a float and always below 1.
    return std::ldexp(static_cast<float>(m_generator() >> 8), -24);
}
