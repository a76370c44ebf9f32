#include "app/qt/instance_raiser.h"

#include <QLocalSocket>

namespace tovi::ui {

InstanceRaiser::InstanceRaiser(const std::string& socketPath, QWidget* window)
    : QObject(window), server_(new QLocalServer(this)), window_(window) {
    if (socketPath.empty()) return;
    const QString path = QString::fromStdString(socketPath);
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) return;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromServer();
        }
        raiseWindow();
    });
}

void InstanceRaiser::raiseWindow() {
    if (!window_) return;
    if (window_->isMinimized()) window_->showNormal();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool askRunningCopyToRaise(const std::string& socketPath) {
    if (socketPath.empty()) return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(1000)) return false;
    socket.disconnectFromServer();
    return true;
}

}  // namespace tovi::ui
