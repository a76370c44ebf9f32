#include "updater/version_check.h"

#include "platform/gbk.h"
#include "platform/http.h"
#include "platform/installation.h"

namespace tovi {
namespace {

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether "version" occurs in `body` in any letter case, starting at a character boundary (a
// GBK trail byte that looks like a letter never starts it).
bool containsVersionWord(std::string_view body) {
    constexpr std::string_view kWord = "version";
    for (std::size_t i = 0; i + kWord.size() <= body.size(); i += charLengthAt(body, i)) {
        bool match = true;
        for (std::size_t k = 0; k < kWord.size() && match; ++k) {
            match = asciiLower(body[i + k]) == kWord[k];
        }
        if (match) return true;
    }
    return false;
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

std::string fetchRemoteVersion(const std::string& directory) {
    const std::string server = readInstallationSettings(directory).updateServer;
    if (server.empty()) return {};
    return remoteVersionFromBody(httpGet(server + kRemoteVersionPath).value_or(""));
}

bool isUpdateDue(std::string_view installed, std::string_view remote) {
    // std::string_view compares with char_traits<char>, whose comparison is that of unsigned char.
    return !remote.empty() && installed.compare(remote) < 0;
}

}  // namespace tovi
