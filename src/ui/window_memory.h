#pragma once
// What the program remembers of its windows for each user: the size and place of its main and
// favourites windows, and the folder of the last file saved or opened through one of its
// dialogs. One INI file (UTF-8) in the user's settings folder holds them; until the main window
// names that file, nothing is remembered and dialogs start in the documents folder.
#include <QFileDialog>
#include <QString>
#include <QWidget>

namespace tovi::ui {

// The file name beside config.ini.
inline constexpr const char* kWindowMemoryFileName = "windows.ini";

// Names the file that keeps what is remembered (empty: remember nothing).
void useWindowMemory(const QString& path);

// Gives `window` the size, place and maximised state stored under `key`; false when none is
// stored (the window keeps what it has).
bool restoreWindowPlace(QWidget* window, const QString& key);
// Stores the size, place and maximised state of `window` under `key`.
void rememberWindowPlace(const QWidget* window, const QString& key);
// Stores the window's place whenever it has been moved or resized and then left alone for a
// moment (the program writes nothing when it ends).
void followWindowPlace(QWidget* window, const QString& key);

// The folder a save or open dialog starts in: the last one used, while it exists; otherwise the
// user's documents folder (XDG), or the home folder when there is none.
QString dialogFolder();
// Remembers the folder of a file just saved or opened.
void rememberDialogFolder(const QString& filePath);

// A save dialog starting in dialogFolder() with `suggestedName`; the chosen path (the folder is
// remembered), or the empty text when cancelled. The dialog is the toolkit's own, named
// "对话框_保存文件", so that every desktop shows the same.
QString askSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                        const QString& filter);
// The same for opening a file ("对话框_打开文件").
QString askOpenFileName(QWidget* parent, const QString& caption, const QString& filter);

}  // namespace tovi::ui
