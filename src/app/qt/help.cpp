#include "app/qt/help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/file_association.h"
#include "platform/installation.h"

namespace tovi::ui {

bool desktopHasViewerFor(const QString& path) {
#ifdef _WIN32
    // The help viewer that comes with Windows is associated with .chm files.
    return hasAssociatedProgram(path.toStdString());
#endif
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty()) return false;
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

HelpShown openHelp(QWidget* parent, const std::string& directory) {
    const QString helpFile = QString::fromStdString(fileInDirectory(directory, kHelpFileName));
    const QString guide = QString::fromStdString(fileInDirectory(directory, kHtmlGuidePage));
    if (QFileInfo::exists(helpFile) && desktopHasViewerFor(helpFile) &&
        QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile))) {
        return HelpShown::HelpFile;
    }
    if (QFileInfo::exists(guide) && QDesktopServices::openUrl(QUrl::fromLocalFile(guide))) {
        return HelpShown::HtmlGuide;
    }
    QString where;
    for (const QString& path : {guide, helpFile}) {
        if (QFileInfo::exists(path)) where += QStringLiteral("\n") + QDir::toNativeSeparators(path);
    }
    const QString text = where.isEmpty()
                             ? QStringLiteral("找不到使用说明，它应当位于：\n%1\n请重新安装程序。")
                                   .arg(QDir::toNativeSeparators(guide))
                             : QStringLiteral(
                                   "没有找到可以打开使用说明的程序（网页浏览器或帮助查看器）。"
                                   "使用说明位于：%1")
                                   .arg(where);
    QMessageBox box(QMessageBox::Information, QStringLiteral("友情提示："), text, QMessageBox::Ok,
                    parent);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
    return HelpShown::Message;
}

}  // namespace tovi::ui
