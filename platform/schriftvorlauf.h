#pragma once
// The system's font configuration, read on a thread of its own while Qt
// connects to the display: the first font the window asks for then finds it
// ready instead of reading it itself.

#include <thread>

// Starts reading at once; the destructor waits until it is done. Made and
// destroyed while no other thread changes the environment, which the
// reading consults.
class Schriftvorlauf {
public:
    Schriftvorlauf();
    ~Schriftvorlauf();
    Schriftvorlauf(const Schriftvorlauf &) = delete;
    Schriftvorlauf &operator=(const Schriftvorlauf &) = delete;

private:
    std::thread m_faden;
};
