#pragma once
// A small real HTTP/1.1 server on 127.0.0.1 for tests and benchmarks: serves the files of a
// folder (GET only, one request per connection), answers 404 for anything else, records every
// requested path, and can stall chosen paths (headers with the full length and half of the
// body are sent, then nothing more until the server stops), send them slowly, or redirect them.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tovi::testing_http {

class HttpTestServer {
  public:
    explicit HttpTestServer(std::string root) : root_(std::move(root)) {
        // A client that hangs up early (a refused download) must not end the test process:
        // sendfile has no MSG_NOSIGNAL.
        ::signal(SIGPIPE, SIG_IGN);
        if (::pipe(stopPipe_) != 0) return;
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 ||
            ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 64) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~HttpTestServer() {
        if (stopPipe_[1] >= 0) {
            [[maybe_unused]] const auto n = ::write(stopPipe_[1], "x", 1);
        }
        if (acceptor_.joinable()) acceptor_.join();
        for (auto& t : connections_) t.join();
        if (listener_ >= 0) ::close(listener_);
        for (int fd : stopPipe_) {
            if (fd >= 0) ::close(fd);
        }
    }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void stall(const std::string& path) {
        std::lock_guard lock(mutex_);
        stalled_.insert(path);
    }
    // Answers `path` with a redirect (302) to `location`.
    void redirect(const std::string& path, const std::string& location) {
        std::lock_guard lock(mutex_);
        redirects_[path] = location;
    }
    // Sends `path` at about `bytesPerSecond`, in ten pieces a second.
    void throttle(const std::string& path, long bytesPerSecond) {
        std::lock_guard lock(mutex_);
        throttled_[path] = bytesPerSecond;
    }
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    bool requested(const std::string& path) const {
        for (const auto& r : requests()) {
            if (r == path) return true;
        }
        return false;
    }

  private:
    // Waits until `fd` is ready for `events` or the server stops; false when it stops.
    bool wait(int fd, short events) const {
        pollfd p[2] = {{fd, events, 0}, {stopPipe_[0], POLLIN, 0}};
        for (;;) {
            if (::poll(p, 2, -1) < 0) continue;
            if (p[1].revents) return false;
            if (p[0].revents) return true;
        }
    }

    void acceptLoop() {
        while (wait(listener_, POLLIN)) {
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            connections_.emplace_back([this, client] {
                serve(client);
                ::close(client);
            });
        }
    }

    bool sendAll(int fd, std::string_view bytes) const {
        while (!bytes.empty()) {
            if (!wait(fd, POLLOUT)) return false;
            const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(std::size_t(n));
        }
        return true;
    }

    void serve(int fd) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            if (!wait(fd, POLLIN)) return;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, std::size_t(n));
        }
        const auto firstSpace = request.find(' ');
        const auto secondSpace = request.find(' ', firstSpace + 1);
        if (firstSpace == std::string::npos || secondSpace == std::string::npos) return;
        const std::string path = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        bool stalled = false;
        long rate = 0;
        std::string location;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(path);
            if (const auto r = redirects_.find(path); r != redirects_.end()) location = r->second;
            stalled = stalled_.count(path) > 0;
            if (const auto t = throttled_.find(path); t != throttled_.end()) rate = t->second;
        }
        if (!location.empty()) {
            sendAll(fd, "HTTP/1.1 302 Found\r\nLocation: " + location +
                            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        const std::string file = root_ + path;
        struct stat st {};
        const int in =
            path.find("..") == std::string::npos ? ::open(file.c_str(), O_RDONLY | O_CLOEXEC) : -1;
        if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (in >= 0) ::close(in);
            sendAll(fd,
                    "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\n"
                    "not found");
            return;
        }
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
            "Content-Length: " +
            std::to_string(st.st_size) + "\r\nConnection: close\r\n\r\n";
        off_t offset = 0;
        const off_t limit = stalled ? st.st_size / 2 : st.st_size;
        if (sendAll(fd, head)) {
            const off_t piece = rate > 0 ? std::max(1L, rate / 10) : limit;
            while (offset < limit && wait(fd, POLLOUT)) {
                const off_t end = std::min(limit, offset + piece);
                while (offset < end && wait(fd, POLLOUT)) {
                    if (::sendfile(fd, in, &offset, std::size_t(end - offset)) <= 0) break;
                }
                if (rate > 0) {
                    pollfd p{stopPipe_[0], POLLIN, 0};
                    if (::poll(&p, 1, 100) != 0) break;
                }
            }
            if (stalled) {
                pollfd p{stopPipe_[0], POLLIN, 0};
                while (::poll(&p, 1, -1) <= 0) {
                }
            }
        }
        ::close(in);
    }

    std::string root_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // touched by the acceptor only, joined at the end
    mutable std::mutex mutex_;
    std::set<std::string> stalled_;
    std::map<std::string, long> throttled_;
    std::map<std::string, std::string> redirects_;
    std::vector<std::string> requests_;
};

}  // namespace tovi::testing_http
