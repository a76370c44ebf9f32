#pragma once
// 使用帮助: the user guide, as the help file where the desktop has a program for it, else as
// HTML pages in the web browser, else a message saying where the guide lies.
#include <QString>
#include <QWidget>
#include <string>

namespace tovi::ui {

inline constexpr const char* kHelpFileName = "使用说明.chm";
// The guide's first page, relative to the program folder.
inline constexpr const char* kHtmlGuidePage = "help/guide/index.html";

enum class HelpShown {
    HelpFile,   // the help file went to the program registered for it
    HtmlGuide,  // the HTML guide went to the web browser
    Message,    // neither could be opened; the user was told where the guide is
};

// Whether the desktop names a program that opens files of `path`'s type.
bool desktopHasViewerFor(const QString& path);

// Shows the guide of the program in `directory`.
HelpShown openHelp(QWidget* parent, const std::string& directory);

}  // namespace tovi::ui
