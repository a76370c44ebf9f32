#include "scoring/qt/printing.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "ui/window_memory.h"

namespace tovi::ui {
namespace {

void setUpA4(QPrinter& printer) {
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
}

void render(const QString& html, QPrinter& printer) {
    QTextDocument document;
    // Sizes in points, as the page's style gives them: the application's font is set in pixels,
    // which on a printer of 1200 dots an inch would come out at about a point.
    QFont body = document.defaultFont();
    body.setPointSizeF(kPrintBodyPoints);
    document.setDefaultFont(body);
    document.setHtml(html);
    document.print(&printer);
}

}  // namespace

void printHtml(const QString& html, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    setUpA4(printer);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted) render(html, printer);
}

bool writePdf(const QString& html, const QString& path) {
    // An older file of that name goes first, so that what is found afterwards is the new one.
    if (QFileInfo::exists(path) && !QFile::remove(path)) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUpA4(printer);
    render(html, printer);
    // The printer reports no failure to write: the file shows whether it did.
    const QFileInfo written(path);
    return written.exists() && written.size() > 0;
}

void savePdfAs(const QString& html, const QString& suggestedName, QWidget* parent) {
    const QString path = askSaveFileName(parent, QStringLiteral("导出PDF"), suggestedName,
                                         QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty()) return;
    if (!writePdf(html, path)) {
        QMessageBox::warning(parent, QStringLiteral("导出PDF"),
                             QStringLiteral("没能写入文件 %1").arg(path));
    }
}

}  // namespace tovi::ui
