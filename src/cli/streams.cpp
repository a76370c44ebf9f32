#include "cli/streams.h"

#include <algorithm>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "cli/commands.h"

namespace tovi::cli {

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd) {
    setp(buffer_, buffer_ + sizeof buffer_);
}

DescriptorOutput::~DescriptorOutput() {
    drain();
}

bool DescriptorOutput::drain() {
    const char* data = pbase();
    std::size_t left = std::size_t(pptr() - pbase());
    while (error_ == 0 && left > 0) {
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            break;
        }
        data += n;
        left -= std::size_t(n);
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_ == 0;
}

int DescriptorOutput::overflow(int c) {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DescriptorOutput::sync() {
    return drain() ? 0 : -1;
}

InputLines::InputLines(int fd) : fd_(fd) {}

bool InputLines::next(std::string& line) {
    tooLong_ = false;
    // A line longer than the limit is not kept: its first bytes stand for it, the rest is read
    // past up to its line break.
    const auto longLine = [&](std::size_t end) {
        line.assign(pending_, start_, std::min<std::size_t>(kLinePreviewBytes, end - start_));
        tooLong_ = true;
    };
    for (;;) {
        const std::size_t newline = pending_.find('\n', start_);
        if (skipping_ && (newline != std::string::npos || ended_)) {
            line = preview_;
            tooLong_ = true;
            skipping_ = false;
            start_ = newline == std::string::npos ? pending_.size() : newline + 1;
            ++number_;
            return true;
        }
        if (!skipping_ && (newline != std::string::npos || (ended_ && start_ < pending_.size()))) {
            const std::size_t end = newline == std::string::npos ? pending_.size() : newline;
            if (end - start_ > kMaxInputLineBytes) {
                longLine(end);
            } else {
                line.assign(pending_, start_, end - start_);
                if (!line.empty() && line.back() == '\r') line.pop_back();
            }
            start_ = newline == std::string::npos ? pending_.size() : newline + 1;
            ++number_;
            return true;
        }
        if (ended_ || error_ != 0) return false;
        if (!skipping_ && pending_.size() - start_ > kMaxInputLineBytes) {
            longLine(pending_.size());
            preview_ = line;
            skipping_ = true;
        }
        if (skipping_) {
            pending_.clear();
        } else {
            pending_.erase(0, start_);
        }
        start_ = 0;
        std::cout.flush();  // answer what was asked before waiting for more
        char buffer[65536];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        if (n == 0) ended_ = true;
        pending_.append(buffer, std::size_t(n));
    }
}

int inputFailure(const InputLines& input) {
    if (input.error() == 0) return 0;
    return failure(std::string("cannot read the input: ") + std::strerror(input.error()));
}

}  // namespace tovi::cli
