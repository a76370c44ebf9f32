#pragma once
// The version check: the published version text on the update server and the rule that decides
// whether an update is due. Versions are GBK texts compared as texts, never as numbers.
#include <string>
#include <string_view>

namespace tovi {

// Path of the version text on the update server.
inline constexpr const char* kRemoteVersionPath = "/Tovisoft/Kelvo/ruvex/Kelvo_vfto.txt";
// Largest version text body taken from the server.
inline constexpr std::size_t kMaxVersionBodyBytes = 1024;

// The version value of a version text's body: empty when the body lacks "Version" (any letter
// case, anywhere) or has no "="; otherwise the bytes between the first and the second "=" (or
// the end), verbatim, line breaks included.
std::string remoteVersionFromBody(std::string_view body);

// The version a published text holds: remoteVersionFromBody after a leading UTF-8 byte-order
// mark, without the line break (CR LF, LF or CR) and blanks around the value.
std::string publishedVersion(std::string_view body);

// Fetches the version text from the update server of the installation in `directory`
// (installation.ini's update_server) and applies publishedVersion. Empty when the server
// is not configured, the fetch fails, the body is longer than kMaxVersionBodyBytes, or the
// value is no acceptable version (isAcceptableVersion: at most 64 bytes of printable GBK).
std::string fetchRemoteVersion(const std::string& directory);

// True exactly when `remote` is not empty and `installed` orders before it byte by byte
// (unsigned bytes; a proper prefix orders first).
bool isUpdateDue(std::string_view installed, std::string_view remote);

}  // namespace tovi
