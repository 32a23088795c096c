#pragma once
// Who draws the window frames on Wayland. Qt before 6.8 sets up OpenGL (EGL
// and the graphics driver: here some 30 ms at start and 50 MiB) at its first
// window only to learn whether it may draw frames of its own, though the
// program draws nothing with OpenGL. Where the compositor draws them, Qt
// draws none anyway, and is told so before it asks.

// Before the application is made: where the program will be a Wayland
// client of a Qt before 6.8 (the user chose Wayland, or no X server is named
// beside WAYLAND_DISPLAY) and the compositor draws the frames, Qt draws none.
void lasseRahmenDemCompositor();
