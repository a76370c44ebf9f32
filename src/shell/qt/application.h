#pragma once
// Application-wide set-up shared by the main program and the tools that show its window.
#include <QApplication>

namespace tovi::ui {

// Prefers the X11 platform when an X display is there (the window tools work through X11).
// Call before the QApplication exists.
void preferX11Platform();

// The application name (the class part of WM_CLASS under X11) and a font with Simplified
// Chinese glyph forms.
void setUpApplication(const char* windowClass);

}  // namespace tovi::ui
