#pragma once
// Application-wide set-up shared by the main program and the tools that show its window.
#include <QApplication>
#include <QMessageBox>
#include <thread>

namespace tovi::ui {

// Prefers the X11 platform when an X display is there (the window tools work through X11).
// Call before the QApplication exists.
void preferX11Platform();

// The application name (the class part of WM_CLASS under X11), a font with Simplified Chinese
// glyph forms, Qt's own Chinese texts for its standard buttons, menus and dialogs, and message
// boxes wide enough for their whole caption. A message box without a caption of its own shows
// `defaultCaption`.
void setUpApplication(const char* windowClass,
                      const QString& defaultCaption = QStringLiteral("Tovi宝宝取名系统"));

// Reads the system's fonts into the font database on a thread of its own, while the caller
// goes on building its window; the first text measured then finds the database filled. Call
// once the QApplication exists, and let the returned thread go (it joins) before it ends.
std::jthread fillFontDatabase();

// Whether Qt's Chinese translations were found and loaded by setUpApplication.
bool qtTranslationsLoaded();

// Makes `box` wide enough that a window frame shows its caption whole, and gives a box without a
// caption the application's default one. setUpApplication arranges this for every message box
// before it is shown.
void fitMessageBox(QMessageBox& box);

}  // namespace tovi::ui
