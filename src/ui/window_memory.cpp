#include "ui/window_memory.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace tovi::ui {
namespace {

QString& memoryPath() {
    static QString path;
    return path;
}

std::unique_ptr<QSettings> openMemory() {
    if (memoryPath().isEmpty()) return nullptr;
    return std::make_unique<QSettings>(memoryPath(), QSettings::IniFormat);
}

// The folder used last in this run, also when nothing can be stored.
QString& lastFolder() {
    static QString folder;
    return folder;
}

// Saves a window's place once it has stayed put for a moment after a move or resize.
class PlaceFollower : public QObject {
  public:
    PlaceFollower(QWidget* window, const QString& key)
        : QObject(window), window_(window), key_(key) {
        timer_.setSingleShot(true);
        timer_.setInterval(400);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (window_ != nullptr && window_->isVisible()) rememberWindowPlace(window_, key_);
        });
        window->installEventFilter(this);
    }

    // A place changed just before the window goes away (closed or quit within the moment) is
    // kept too.
    ~PlaceFollower() override {
        if (timer_.isActive() && window_ != nullptr) rememberWindowPlace(window_, key_);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
             event->type() == QEvent::WindowStateChange)) {
            timer_.start();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QWidget> window_;
    QString key_;
    QTimer timer_;
};

QString runDialog(QWidget* parent, const QString& caption, const QString& start,
                  const QString& filter, bool save) {
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setObjectName(save ? QStringLiteral("对话框_保存文件")
                              : QStringLiteral("对话框_打开文件"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().front();
    rememberDialogFolder(path);
    return path;
}

}  // namespace

void useWindowMemory(const QString& path) {
    memoryPath() = path;
    lastFolder().clear();
}

bool restoreWindowPlace(QWidget* window, const QString& key) {
    const auto memory = openMemory();
    if (!memory) return false;
    const QByteArray stored =
        QByteArray::fromBase64(memory->value(key + QStringLiteral("/geometry")).toByteArray());
    return !stored.isEmpty() && window->restoreGeometry(stored);
}

void rememberWindowPlace(const QWidget* window, const QString& key) {
    const auto memory = openMemory();
    if (!memory) return;
    memory->setValue(key + QStringLiteral("/geometry"),
                     QString::fromLatin1(window->saveGeometry().toBase64()));
}

void followWindowPlace(QWidget* window, const QString& key) {
    new PlaceFollower(window, key);
}

QString dialogFolder() {
    QString folder = lastFolder();
    if (folder.isEmpty()) {
        if (const auto memory = openMemory())
            folder = memory->value(QStringLiteral("dialogs/folder")).toString();
    }
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

void rememberDialogFolder(const QString& filePath) {
    const QString folder = QFileInfo(filePath).absolutePath();
    lastFolder() = folder;
    if (const auto memory = openMemory())
        memory->setValue(QStringLiteral("dialogs/folder"), folder);
}

QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QString& filter) {
    return runDialog(parent, caption, QDir(dialogFolder()).filePath(suggestedName), filter, true);
}

QString askOpenFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return runDialog(parent, caption, dialogFolder(), filter, false);
}

}  // namespace tovi::ui
