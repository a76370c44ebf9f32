#pragma once
// Standard output and input of tovi-cli with their errors kept: output that cannot be written
// (a full disk, /dev/full, a closed descriptor) and input that cannot be read (a folder as
// standard input) end the command with a message instead of passing for success.
#include <streambuf>
#include <string>

namespace tovi::cli {

// A buffered stream buffer over a file descriptor. After the first failed write it drops all
// further output, so the stream that uses it goes bad; error() gives the errno of that write.
class DescriptorOutput : public std::streambuf {
  public:
    explicit DescriptorOutput(int fd);
    ~DescriptorOutput() override;
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    int error() const { return error_; }

  protected:
    int overflow(int c) override;
    int sync() override;

  private:
    bool drain();

    int fd_;
    int error_ = 0;
    char buffer_[1 << 16];
};

// Longest line of batch input; longer lines are answered with an error, never held in memory.
inline constexpr std::size_t kMaxInputLineBytes = 64 * 1024;
// How much of a line that is too long stands for it in the answer.
inline constexpr std::size_t kLinePreviewBytes = 32;

// The lines of standard input. Before it waits for more input it flushes standard output, so a
// program that talks to tovi-cli through pipes gets each answer before it sends the next line.
class InputLines {
  public:
    explicit InputLines(int fd);

    // The next line without its line break (LF, or CR LF). False at the end of the input and
    // when it cannot be read (then error() is the errno). A last line without a line break
    // counts as a line.
    bool next(std::string& line);
    int error() const { return error_; }
    // Whether the line just read was longer than kMaxInputLineBytes (`line` then holds only its
    // first kLinePreviewBytes bytes), and its number, from 1.
    bool tooLong() const { return tooLong_; }
    long long lineNumber() const { return number_; }

  private:
    int fd_;
    int error_ = 0;
    bool ended_ = false;
    std::string pending_;
    std::size_t start_ = 0;  // first unread byte of pending_
    bool tooLong_ = false;
    bool skipping_ = false;  // reading past the rest of a line that is too long
    std::string preview_;
    long long number_ = 0;
};

// Reports a read error of standard input as a failure (exit code 1); 0 when there was none.
int inputFailure(const InputLines& input);

}  // namespace tovi::cli
