#pragma once
// Printing an HTML page on A4: through the system print dialog, or into a PDF file.
#include <QString>
#include <QWidget>

namespace tovi::ui {

// The body text of a printed page, in points (the page's style sets the same).
inline constexpr double kPrintBodyPoints = 11;

// Shows the print dialog and prints `html` when the user confirms.
void printHtml(const QString& html, QWidget* parent);

// Writes `html` as an A4 PDF file at `path`; false when the file could not be written.
bool writePdf(const QString& html, const QString& path);

// Asks for a PDF file name (starting from `suggestedName` in the folder used last, or the
// documents folder) and writes `html` there; a message box tells when it fails.
void savePdfAs(const QString& html, const QString& suggestedName, QWidget* parent);

}  // namespace tovi::ui
