#include "platform/converter.h"

#include <filesystem>
#include <mutex>

#include "platform/gbk.h"
#include "platform/opencc_library.h"
#include "platform/program_directory.h"
#include "platform/simplified_table.h"
#include "platform/utf8_path.h"

namespace tovi {
namespace {

const opencc_t kNoConverter = reinterpret_cast<opencc_t>(-1);

// One converter for the program's lifetime; the library's converter is not documented as
// thread-safe, so calls are serialised. Without the library, text stays as it is.
class OpenccConverter {
  public:
    OpenccConverter() : library_(openccLibrary()) {
#ifdef _WIN32
        // Windows: the dictionaries lie beside the programs.
        const std::string installed = programDirectory() + "opencc/t2s.json";
#else
        const std::string installed = "/usr/share/opencc/t2s.json";
#endif
        if (library_) {
            handle_ = library_->open(
                std::filesystem::exists(utf8Path(installed)) ? installed.c_str() : "t2s.json");
        }
    }
    ~OpenccConverter() {
        if (handle_ != kNoConverter) library_->close(handle_);
    }
    OpenccConverter(const OpenccConverter&) = delete;
    OpenccConverter& operator=(const OpenccConverter&) = delete;

    std::string convertUtf8(const std::string& utf8) {
        if (handle_ == kNoConverter) return utf8;
        std::lock_guard lock(mutex_);
        char* out = library_->convert_utf8(handle_, utf8.data(), utf8.size());
        if (!out) return utf8;
        std::string result(out);
        library_->convert_utf8_free(out);
        return result;
    }

  private:
    const OpenccLibrary* library_;
    opencc_t handle_ = kNoConverter;
    std::mutex mutex_;
};

OpenccConverter& converter() {
    static OpenccConverter instance;
    return instance;
}

std::string convertSlow(std::string_view gbkText) {
    // The library's result is a C string: convert the pieces between NUL bytes one by one.
    if (const std::size_t nul = gbkText.find('\0'); nul != std::string_view::npos) {
        return convertSlow(gbkText.substr(0, nul)) + '\0' + convertSlow(gbkText.substr(nul + 1));
    }
    auto utf8 = utf8FromGbk(gbkText);
    if (!utf8) return std::string(gbkText);
    auto back = gbkFromUtf8(converter().convertUtf8(*utf8));
    return back ? *back : std::string(gbkText);
}

}  // namespace

std::uint16_t simplifiedCharKey(std::uint16_t key) {
    const unsigned lead = key >> 8;
    if (!isGbkLeadByte(static_cast<unsigned char>(lead))) return 0;
    return simplified_table::kSimplified[(lead - simplified_table::kFirstLead) * 256 +
                                         (key & 0xFF)];
}

std::string toSimplified(std::string_view gbkText) {
    if (gbkText.size() == 2 && isGbkLeadByte(static_cast<unsigned char>(gbkText[0]))) {
        const std::uint16_t key = std::uint16_t(static_cast<unsigned char>(gbkText[0]) << 8 |
                                                static_cast<unsigned char>(gbkText[1]));
        if (const std::uint16_t simplified = simplifiedCharKey(key)) {
            return std::string{char(simplified >> 8), char(simplified & 0xFF)};
        }
        return convertSlow(gbkText);
    }
    bool ascii = true;
    for (char c : gbkText) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    return ascii ? std::string(gbkText) : convertSlow(gbkText);
}

}  // namespace tovi
