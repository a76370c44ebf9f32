// Package check and unpack: nothing is ever written outside the target folder, a refused
// package writes nothing, and an unpacked one holds what the check listed.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "updater/package_unpack.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per process, removed at its end: ROOT/target is unpacked into, ROOT must hold
// nothing else.
struct Scratch {
    std::string folder;
    Scratch() {
        std::string pattern = "/tmp/tovi-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

const std::string& root() {
    static const Scratch scratch;
    return scratch.folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tovi::PackageCheck check = tovi::checkPackage(bytes);
    const std::string target = root() + "/target";
    fs::remove_all(target);
    fs::create_directory(target);
    const tovi::UnpackOutcome outcome = tovi::unpackPackage(bytes, target);
    if (outcome.result == tovi::UnpackResult::Unpacked && !check.safe) std::abort();
    if (outcome.result != tovi::UnpackResult::Unpacked && !fs::is_empty(target)) std::abort();
    if (outcome.result == tovi::UnpackResult::Unpacked) {
        for (const tovi::PackageEntry& entry : check.entries) {
            if (!fs::exists(fs::symlink_status(target + "/" + entry.path))) std::abort();
        }
    }
    for (const auto& item : fs::directory_iterator(root())) {
        if (item.path().filename() != "target") std::abort();
    }
    fs::remove_all(target);
    return 0;
}
