#pragma once
// The download component: one background file transfer over HTTP(S) (libcurl) on a worker
// thread, driven by a DownloadSettings record. It saves the file in the target folder under the
// last segment of the source path, reports the size (event 3) and the end (event 4) through the
// record's event handler, and answers the bytes received and the current rate at any time.
//
// The file is written to a temporary file beside the target and renamed over it only when the
// whole transfer succeeded, so a failed, stalled or cancelled transfer leaves no file behind.
// A transfer that fails sends event 5 instead of event 4, with the reason in failure(); one
// that receives nothing for the stall limit (60 s) fails. With an expected size and SHA-256
// (expectFile) the file is checked while it streams to disk: a byte beyond the size stops the
// transfer at once, and a file of another size or hash is never kept.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tovi {

// Event codes of the handler.
inline constexpr int kDownloadSizeKnown = 3;  // value: the file's size in bytes
inline constexpr int kDownloadComplete = 4;   // value: not used
inline constexpr int kDownloadFailed = 5;     // value: not used; the reason is in failure()

// The handler receives the event code, an unused number, the event's value and two more unused
// numbers, and returns 0. It is called on the transfer's own thread.
using DownloadEventHandler = std::function<int(int code, int, std::int64_t value, int, int)>;

// The settings record of one transfer, eighteen slots in a fixed order; the member initialisers
// are the values at start-up. Slots this engine gives no role are kept as they are.
struct DownloadSettings {
    int slot1 = 1;
    std::string sourceAddress;                        // 2: the file's address (http or https)
    std::string targetFolder;                         // 3: where the file is saved
    std::string loginName = "anonymous";              // 4: for servers that ask for a login
    std::string loginPassword = "anonymous@tovi.cn";  // 5: placeholder e-mail-style address
    int maxRedirects = 1;                             // 6: redirects followed
    int slot7 = 0;
    int connectTimeoutMs = 20000;  // 8: time allowed to connect
    int slot9 = 20000;
    int slot10 = 20000;
    int speedWindowMs = 1000;  // 11: the rate is measured over this interval
    int slot12 = 20480;
    int slot13 = 1024;
    int slot14 = 0;
    DownloadEventHandler eventHandler;  // 15
    std::string slot16;
    int slot17 = 1;
    // 18: extensions of the files the engine may save, "|"-separated with their dot.
    std::string extensionList = ".exe|.rar|.zip|.gif|.jpg|.mp3|.rm";
};

class Downloader {
  public:
    Downloader() = default;  // empty: no transfer yet
    ~Downloader();           // releases
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Engine set-up: size of the receive buffer in bytes (at least 100 KiB is used), and the
    // highest receive and send rates in bytes per second (0: no limit).
    void setUpEngine(int receiveBufferBytes, int maxReceiveRate, int maxSendRate);
    // Engine set-up: interval of TCP keep-alive probes on an idle connection, in milliseconds.
    void setKeepAliveInterval(int milliseconds);

    // The file must have exactly `size` bytes and the SHA-256 `sha256` (32 bytes). Called before
    // startDownload.
    void expectFile(std::uint64_t size, std::string sha256);
    // A transfer that receives nothing for `seconds` fails (60 unless set).
    void setStallLimit(int seconds);

    // Starts the transfer in the background. False (nothing started) when a transfer was already
    // started or the downloader was released, the address is not http(s) or has no file name, or
    // the file's extension is not in the settings' list.
    bool startDownload(const DownloadSettings& settings);

    // Bytes received so far by the running or finished transfer.
    std::int64_t downloadedBytes() const { return downloaded_.load(); }
    // Bytes per second over the last measuring interval; 0 before any data and while stalled.
    double currentSpeed() const { return speed_.load(); }

    // Why the transfer failed (UTF-8); empty while it runs and after a success.
    std::string failure() const;

    // Stops a running transfer at once (its partial file is removed) and waits for its thread.
    // Safe to call more than once.
    void release();

    // The path the file is saved under: `folder` joined with the last segment of `address`'s
    // path (query and fragment ignored); empty when the address has no file name.
    static std::string targetPath(const std::string& folder, const std::string& address);

  private:
    void run(DownloadSettings settings, std::string target);
    void fail(const DownloadSettings& settings, const std::string& why);

    int receiveBufferBytes_ = 20480;
    int maxReceiveRate_ = 0;
    int maxSendRate_ = 0;
    int keepAliveMs_ = 0;
    int stallSeconds_ = 60;
    std::uint64_t expectedSize_ = 0;  // 0: not checked
    std::string expectedHash_;
    mutable std::mutex failureMutex_;
    std::string failure_;
    void* multi_ = nullptr;  // CURLM*, created before the thread starts
    std::thread worker_;
    std::atomic<bool> stop_{false};
    bool used_ = false;  // one transfer per object
    std::atomic<std::int64_t> downloaded_{0};
    std::atomic<double> speed_{0.0};
};

}  // namespace tovi
