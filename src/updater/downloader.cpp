#include "updater/downloader.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/files.h"
#include "platform/http.h"
#include "platform/installation.h"
#include "platform/signature.h"

namespace tovi {
namespace {

constexpr int kMinimumBuffer = 100 * 1024;

// What the write callback shares with run. The callback is called from within multi_perform on the
// worker thread, so the plain fields need no lock.
struct Transfer {
    int fd = -1;
    std::atomic<std::int64_t>* downloaded = nullptr;
    std::uint64_t limit = 0;  // 0: none
    Sha256 hash;
    bool failedWrite = false;
    bool tooLong = false;
};

size_t writeToFile(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    const size_t total = size * count;
    const auto received = std::uint64_t(transfer->downloaded->load());
    // Subtracting avoids overflow, and the difference cannot go below zero because each accepted
    // piece passed this test. With a limit of 1000 and 900 received, a piece of 100 passes and one
    // of 101 ends the transfer.
    if (transfer->limit > 0 && total > transfer->limit - received) {
        transfer->tooLong = true;
        return 0;  // makes libcurl end the transfer with a write error
    }
    const std::string_view piece(data, total);
    if (!writeAll(transfer->fd, piece)) {
        transfer->failedWrite = true;
        return 0;
    }
    // Hash and count move on only after a successful write, so both describe the bytes handed to
    // the file.
    transfer->hash.update(piece);
    transfer->downloaded->fetch_add(std::int64_t(total));
    return total;
}

// Compares the last extension, with its dot and case-sensitively, against the entries between the
// bars. With the list ".zip|.exe", "a.tar.zip" matches through ".zip", while "a.ZIP" and a name
// without a dot do not.
bool hasListedExtension(const std::string& fileName, const std::string& list) {
    const auto dot = fileName.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = fileName.substr(dot);
    std::size_t start = 0;
    while (start <= list.size()) {
        const auto bar = list.find('|', start);
        const std::size_t end = bar == std::string::npos ? list.size() : bar;
        if (list.compare(start, end - start, extension) == 0) return true;
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return false;
}

}  // namespace

Downloader::~Downloader() {
    release();
}

void Downloader::setUpEngine(int receiveBufferBytes, int maxReceiveRate, int maxSendRate) {
    // Kept until run applies them. A rate of 0 or less sets no cap.
    receiveBufferBytes_ = receiveBufferBytes;
    maxReceiveRate_ = maxReceiveRate;
    maxSendRate_ = maxSendRate;
}

void Downloader::setKeepAliveInterval(int milliseconds) {
    keepAliveMs_ = milliseconds;
}

void Downloader::expectFile(std::uint64_t size, std::string sha256) {
    // A size above 0 turns on both the length and the checksum test. The hash is compared exactly
    // with what Sha256::finish returns, so it must have the same form.
    expectedSize_ = size;
    expectedHash_ = std::move(sha256);
}

void Downloader::setStallLimit(int seconds) {
    // At least 1, since libcurl takes a time of 0 as no stall limit.
    stallSeconds_ = std::max(1, seconds);
}

std::string Downloader::failure() const {
    std::lock_guard lock(failureMutex_);
    return failure_;
}

void Downloader::fail(const DownloadSettings& settings, const std::string& why) {
    {
        std::lock_guard lock(failureMutex_);
        failure_ = why;
    }
    // The text is stored first so that the handler can call failure(), and the lock is already
    // released, as that call takes the same mutex.
    if (settings.eventHandler) settings.eventHandler(kDownloadFailed, 0, 0, 0, 0);
}

std::string Downloader::targetPath(const std::string& folder, const std::string& address) {
    std::string path = address;
    // The query and fragment go first because they may contain slashes: "/a/b.zip?v=1/2" must give
    // "b.zip", not "2".
    if (const auto cut = path.find_first_of("?#"); cut != std::string::npos) path.resize(cut);
    const auto scheme = path.find("://");
    if (scheme == std::string::npos) return {};
    const auto firstSlash = path.find('/', scheme + 3);
    // Without a slash after the host, the search for the last slash would stop inside "://" and
    // take the host for a file name.
    if (firstSlash == std::string::npos) return {};
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name.empty() || name == "." || name == "..") return {};
    return fileInDirectory(folder, name);
}

bool Downloader::startDownload(const DownloadSettings& settings) {
    // One object makes one download. The refusals below come before used_ is set, so a rejected
    // address leaves the object free for another try.
    if (used_) return false;
    const std::string& address = settings.sourceAddress;
    if (!address.starts_with("http://") && !address.starts_with("https://")) return false;
    const std::string target = targetPath(settings.targetFolder, address);
    if (target.empty()) return false;
    if (!hasListedExtension(target.substr(target.rfind('/') + 1), settings.extensionList)) {
        return false;
    }
    if (!initialiseCurl()) return false;
    multi_ = curlCalls().multi_init();
    if (!multi_) return false;
    used_ = true;
    stop_ = false;
    downloaded_ = 0;
    speed_ = 0.0;
    // The worker gets its own copies of the settings and target but uses this object through its
    // pointer, so release must join it before the object goes.
    worker_ = std::thread([this, settings, target] { run(settings, target); });
    return true;
}

void Downloader::release() {
    used_ = true;
    // The flag is set before the wake-up, so a worker waiting in multi_poll finds it at once. The
    // multi handle is freed only after the join because the worker uses it until then. Must not be
    // called from the event handler, where the worker would join itself.
    stop_ = true;
    if (multi_) curlCalls().multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    if (multi_) {
        curlCalls().multi_cleanup(static_cast<CURLM*>(multi_));
        multi_ = nullptr;
    }
}

void Downloader::run(DownloadSettings settings, std::string target) {
    using Clock = std::chrono::steady_clock;
    auto* multi = static_cast<CURLM*>(multi_);
    std::string tempPath;
    Transfer transfer;
    transfer.downloaded = &downloaded_;
    transfer.limit = expectedSize_;
    transfer.fd = createTemporaryBeside(target, 0644, tempPath);
    if (transfer.fd < 0) {
        fail(settings, "无法在安装文件夹中写入下载的文件：" + parentFolder(target));
        return;
    }

    CURL* easy = curlCalls().easy_init();
    if (!easy) {
        ::close(transfer.fd);
        ::unlink(tempPath.c_str());
        fail(settings, "无法开始下载。");
        return;
    }
    RedirectGuard guard;
    curlCalls().easy_setopt(easy, CURLOPT_URL, settings.sourceAddress.c_str());
    setWebTransferOptions(easy, settings.sourceAddress, long(settings.maxRedirects), guard);
    curlCalls().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(settings.connectTimeoutMs));
    // A transfer that receives nothing for the stall limit ends; an announced length beyond the
    // expected size is refused before the body.
    curlCalls().easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curlCalls().easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(stallSeconds_));
    if (expectedSize_ > 0) {
        curlCalls().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(expectedSize_));
    }
    // The receive buffer is never smaller than 100 KiB, the size at which fast local transfers
    // stop being bound by the number of reads.
    curlCalls().easy_setopt(easy, CURLOPT_BUFFERSIZE,
                            long(std::max(receiveBufferBytes_, kMinimumBuffer)));
    if (maxReceiveRate_ > 0) {
        curlCalls().easy_setopt(easy, CURLOPT_MAX_RECV_SPEED_LARGE, curl_off_t(maxReceiveRate_));
    }
    if (maxSendRate_ > 0)
        curlCalls().easy_setopt(easy, CURLOPT_MAX_SEND_SPEED_LARGE, curl_off_t(maxSendRate_));
    if (keepAliveMs_ > 0) {
        const long seconds = std::max(1L, long(keepAliveMs_ / 1000));
        curlCalls().easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
        curlCalls().easy_setopt(easy, CURLOPT_TCP_KEEPIDLE, seconds);
        curlCalls().easy_setopt(easy, CURLOPT_TCP_KEEPINTVL, seconds);
    }
    curlCalls().easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeToFile);
    curlCalls().easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curlCalls().multi_add_handle(multi, easy);

    auto emit = [&](int code, std::int64_t value) {
        if (settings.eventHandler) settings.eventHandler(code, 0, value, 0, 0);
    };
    bool sizeReported = false;
    auto windowStart = Clock::now();
    std::int64_t windowBytes = 0;
    const auto window = std::chrono::milliseconds(std::max(1, settings.speedWindowMs));
    int running = 1;
    while (!stop_ && running) {
        if (curlCalls().multi_perform(multi, &running) != CURLM_OK) break;
        if (!sizeReported) {
            curl_off_t length = -1;
            if (curlCalls().easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
                    CURLE_OK &&
                length >= 0) {
                long status = 0;
                curlCalls().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                if (status >= 200 && status < 300) {
                    sizeReported = true;
                    emit(kDownloadSizeKnown, std::int64_t(length));
                }
            }
        }
        const auto now = Clock::now();
        if (now - windowStart >= window) {
            const std::int64_t bytes = downloaded_.load();
            const double seconds = std::chrono::duration<double>(now - windowStart).count();
            speed_ = double(bytes - windowBytes) / seconds;
            windowStart = now;
            windowBytes = bytes;
        }
        if (running) curlCalls().multi_poll(multi, nullptr, 0, 250, nullptr);
    }

    std::string why;
    if (!stop_) {
        why = "下载没有完成。";
        int pending = 0;
        while (CURLMsg* message = curlCalls().multi_info_read(multi, &pending)) {
            if (message->msg != CURLMSG_DONE || message->easy_handle != easy) continue;
            const CURLcode result = message->data.result;
            if (transfer.tooLong || result == CURLE_FILESIZE_EXCEEDED) {
                why = "下载的文件比升级清单所写的大。";
            } else if (guard.refused) {
                why = "服务器把下载转到了不允许的地址。";
            } else if (transfer.failedWrite) {
                why = "无法写入下载的文件（磁盘已满或没有权限）。";
            } else if (result == CURLE_OPERATION_TIMEDOUT) {
                why = "下载停顿超过 " + std::to_string(stallSeconds_) + " 秒。";
            } else if (result == CURLE_HTTP_RETURNED_ERROR) {
                long status = 0;
                curlCalls().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                why = "下载失败：服务器回答 " + std::to_string(status) + "。";
            } else if (result != CURLE_OK) {
                why = std::string("下载失败：") + curlCalls().easy_strerror(result);
            } else if (expectedSize_ > 0 && std::uint64_t(downloaded_.load()) != expectedSize_) {
                why = "下载的文件比升级清单所写的小。";
            } else if (expectedSize_ > 0 && transfer.hash.finish() != expectedHash_) {
                why = "下载的文件与升级清单不符（校验值不同）。";
            } else {
                why.clear();
            }
        }
    }
    curlCalls().multi_remove_handle(multi, easy);
    curlCalls().easy_cleanup(easy);
    speed_ = 0.0;

    // No fsync: a package torn by a crash fails its check and is fetched again.
    const bool stopped = stop_;
    const bool closed = ::close(transfer.fd) == 0;
    if (why.empty() && !stopped && !closed) why = "无法写入下载的文件。";
    if (why.empty() && !stopped && !renameReplacing(tempPath, target)) {
        why = "无法保存下载的文件。";
    }
    if (stopped || !why.empty()) {
        ::unlink(tempPath.c_str());
        if (!stopped) fail(settings, why);
        return;
    }
    syncFolder(parentFolder(target));
    if (!sizeReported) emit(kDownloadSizeKnown, downloaded_.load());
    emit(kDownloadComplete, 0);
}

}  // namespace tovi
