#include "updater/version_check.h"

#include "platform/gbk.h"
#include "platform/http.h"
#include "platform/installation.h"
#include "updater/release_manifest.h"

namespace tovi {
namespace {

// Whether "version" occurs in `body` in any letter case, starting at a character boundary (a
// GBK trail byte that looks like a letter never starts it). Lowering A-Z keeps every boundary:
// lead bytes are untouched and a lowered trail byte is still a trail byte.
bool containsVersionWord(std::string_view body) {
    std::string lowered(body);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return containsGbk(lowered, "version");
}

}  // namespace

std::string remoteVersionFromBody(std::string_view body) {
    if (!containsVersionWord(body)) return {};
    // '=' is never part of a GBK character (trail bytes start at 0x40), so a plain split works.
    const auto first = body.find('=');
    if (first == std::string_view::npos) return {};
    const auto second = body.find('=', first + 1);
    const std::size_t end = second == std::string_view::npos ? body.size() : second;
    return std::string(body.substr(first + 1, end - first - 1));
}

std::string publishedVersion(std::string_view body) {
    // A text saved by an editor may start with a byte-order mark and end its line in CR LF, LF
    // or CR: none of that is part of the version.
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    std::string value = remoteVersionFromBody(body);
    const auto blank = [](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; };
    while (!value.empty() && blank(value.back())) value.pop_back();
    std::size_t start = 0;
    while (start < value.size() && blank(value[start])) ++start;
    return value.substr(start);
}

std::string fetchRemoteVersion(const std::string& directory) {
    const std::string server = readInstallationSettings(directory).updateServer;
    if (server.empty()) return {};
    // The publisher serves "Version=" and at most 64 bytes; a longer body is not fetched whole.
    const std::string value =
        publishedVersion(httpGet(server + kRemoteVersionPath, kMaxVersionBodyBytes).value_or(""));
    return isAcceptableVersion(value) ? value : std::string();
}

bool isUpdateDue(std::string_view installed, std::string_view remote) {
    // std::string_view compares with char_traits<char>, whose comparison is that of unsigned char.
    return !remote.empty() && installed.compare(remote) < 0;
}

}  // namespace tovi
