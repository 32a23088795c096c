#pragma once
// Who draws the window frames on Wayland. Qt before 6.8 sets up OpenGL (EGL
// and the graphics driver: here some 30 ms at start and 50 MiB) at its first
// window only to learn whether it may draw frames of its own, though the
// program draws nothing with OpenGL. Where the compositor draws them, Qt
// draws none anyway, and is told so before it asks.

// Who answered that they draw the frames of a window that asks the compositor to.
enum class Rahmenzeichner {
    Compositor,
    Programm, // the compositor knows no frames of its own, or leaves them to the program
    Unbekannt, // no compositor reached, or no answer
};

// Asks the compositor that Qt would connect to (WAYLAND_DISPLAY, as
// libwayland reads it) on a connection of its own, with a window that is
// never shown. Needs libwayland-client, which Qt's Wayland plugin loads too.
Rahmenzeichner frageRahmenzeichner();

// Before the application is made: where the program will be a Wayland
// client of a Qt before 6.8 (the user chose Wayland, or no X server is named
// beside WAYLAND_DISPLAY) and the compositor draws the frames, Qt draws none.
void lasseRahmenDemCompositor();
