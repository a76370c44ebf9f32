/*
 * Turns byte counts and speeds into the percentage and the short texts of the progress display;
 * the kilobyte labels go through decimalText and then cutDecimal, which drops surplus decimals
 * without rounding.
 */
#include "updater/progress_labels.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tovi {
namespace {

// The first `count` characters of a decimal text, but never fewer than its whole-number part.
std::string cutDecimal(const std::string& text, std::size_t count) {
    // Without a decimal point find returns npos, and min turns that into the text's length, so
    // "102400" cut to three characters stays whole.
    const std::size_t whole = std::min(text.find('.'), text.size());
    return text.substr(0, std::max(count, whole));
}

}  // namespace

std::string decimalText(double value) {
    if (!std::isfinite(value)) return "0";
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) return "0";
    std::string text(buffer, end);
    if (text == "-0") text = "0";
    return text;
}

int progressPercent(std::int64_t downloaded, std::int64_t packageSize) {
    if (packageSize <= 0 || downloaded <= 0) return 0;
    const double percent = double(downloaded) / double(packageSize) * 100.0;
    // The limit applies before the conversion to int, so a count beyond the package size gives
    // 100; 199 of 200 bytes is 99.5 and gives 99.
    return int(std::min(100.0, std::trunc(percent)));
}

std::string sizeLabel(std::int64_t packageSize) {
    const double kilobytes = std::round(double(packageSize) / 1024.0 * 100.0) / 100.0;
    return cutDecimal(decimalText(kilobytes), 3) + "K";
}

std::string percentLabel(int position) {
    return cutDecimal(std::to_string(position), 3) + "%";
}

std::string speedLabel(double bytesPerSecond) {
    return cutDecimal(decimalText(bytesPerSecond / 1024.0), 5) + "K/S";
}

}  // namespace tovi
