// The version text and the release manifest: whatever a server sends, a manifest that parses
// is written back byte for byte, and an accepted version is short printable GBK.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "updater/release_manifest.h"
#include "updater/version_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string version = tovi::remoteVersionFromBody(bytes);
    if (tovi::isAcceptableVersion(version) &&
        (version.size() > tovi::kMaxVersionBytes || version.find('\n') != std::string::npos)) {
        std::abort();
    }
    (void)tovi::isUpdateDue("1.2", version);
    if (const auto manifest = tovi::parseManifest(bytes)) {
        if (tovi::manifestText(*manifest) != bytes) std::abort();
        if (!tovi::isAcceptableVersion(manifest->version)) std::abort();
    }
    return 0;
}
