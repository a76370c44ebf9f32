// Build-time tool: writes the GBK mapping of ICU's converter as the constant tables of
// src/platform/gbk_tables.h, one entry per two-byte code and per BMP code point.
//
//   tovi_gbk_tables OUTPUT.cpp
//
// The converter stops at every character it cannot map, as the program's conversions always
// did. Anything the tables cannot express (a code that maps to more than one character or
// beyond the BMP, ASCII that is not itself, a character beyond the BMP that GBK holds) stops
// the build with the character named.
#include <unicode/ucnv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gbk_tables.h"

namespace {

namespace tables = tovi::gbk_tables;

// Stops at every character that GBK lacks, the invisible (default-ignorable) ones included,
// which ICU's own stop callback would let vanish.
void refuseUnmappable(const void*, UConverterFromUnicodeArgs*, const UChar*, int32_t, UChar32,
                      UConverterCallbackReason, UErrorCode*) {}

UConverter* openGbk() {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open("GBK", &status);
    ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(c, refuseUnmappable, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
        std::cerr << "cannot open ICU's GBK converter: " << u_errorName(status) << "\n";
        std::exit(1);
    }
    return c;
}

// The UTF-16 of `bytes`, or nullopt when the converter refuses them.
std::optional<std::u16string> toUnicode(UConverter* gbk, const std::string& bytes) {
    UChar out[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(gbk, out, 8, bytes.data(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    return std::u16string(reinterpret_cast<const char16_t*>(out), std::size_t(length));
}

// The GBK bytes of code point `c`, or nullopt when the converter refuses it.
std::optional<std::string> fromUnicode(UConverter* gbk, UChar32 c) {
    UChar in[2] = {};
    int32_t inLength = 0;
    UBool error = false;
    U16_APPEND(in, inLength, 2, c, error);
    char out[8];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(gbk, out, 8, in, inLength, &status);
    if (U_FAILURE(status) || error) return std::nullopt;
    return std::string(out, std::size_t(length));
}

[[noreturn]] void fail(const std::string& what) {
    std::cerr << "tovi_gbk_tables: " << what << "\n";
    std::exit(1);
}

std::string hex(unsigned value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", value);
    return buf;
}

void writeTable(std::ostream& out, const char* name, std::size_t size,
                const std::vector<std::uint16_t>& values) {
    out << "extern const std::uint16_t " << name << "[" << size << "] = {";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << (i % 16 == 0 ? "\n" : " ") << values[i] << ",";
    }
    out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tovi_gbk_tables OUTPUT.cpp\n";
        return 2;
    }
    UConverter* gbk = openGbk();

    for (unsigned c = 0; c < 0x80; ++c) {
        const auto unicode = toUnicode(gbk, std::string(1, char(c)));
        const auto bytes = fromUnicode(gbk, UChar32(c));
        if (!unicode || *unicode != std::u16string(1, char16_t(c)) || !bytes ||
            *bytes != std::string(1, char(c)))
            fail("ASCII character " + hex(c) + " is not itself in GBK");
    }

    std::vector<std::uint16_t> toTable;
    for (unsigned lead = tables::kFirstLead; lead <= tables::kLastLead; ++lead) {
        for (unsigned trail = tables::kFirstTrail; trail <= tables::kLastTrail; ++trail) {
            const auto unicode = toUnicode(gbk, {char(lead), char(trail)});
            std::uint16_t value = 0;
            if (unicode) {
                if (unicode->size() != 1 || U16_IS_SURROGATE((*unicode)[0]) || (*unicode)[0] == 0)
                    fail("GBK code " + hex(lead << 8 | trail) + " is not one BMP character");
                value = (*unicode)[0];
            }
            toTable.push_back(value);
        }
    }

    std::vector<std::uint16_t> fromTable(0x10000, 0);
    for (UChar32 c = 0x80; c <= 0x10FFFF; ++c) {
        if (U_IS_SURROGATE(c)) continue;
        const auto bytes = fromUnicode(gbk, c);
        if (!bytes) continue;
        if (c > 0xFFFF) fail("GBK holds U+" + hex(unsigned(c)) + ", beyond the BMP");
        // Code page 936 also gives the single bytes 0x80 and 0xFF a meaning (U+20AC, U+F8F5);
        // they are no GBK characters, so those code points stay unmapped.
        if (bytes->size() == 1) continue;
        const auto lead = static_cast<unsigned char>((*bytes)[0]);
        const auto trail = bytes->size() == 2 ? static_cast<unsigned char>((*bytes)[1]) : 0u;
        if (bytes->size() != 2 || lead < tables::kFirstLead || lead > tables::kLastLead ||
            trail < tables::kFirstTrail || trail > tables::kLastTrail || trail == 0x7F)
            fail("U+" + hex(unsigned(c)) + " is not a two-byte GBK code");
        fromTable[std::size_t(c)] = std::uint16_t(lead << 8 | trail);
    }
    ucnv_close(gbk);

    std::ostringstream out;
    out << "// Generated by tovi_gbk_tables from ICU's GBK converter. Do not edit.\n"
        << "#include \"platform/gbk_tables.h\"\n\nnamespace tovi::gbk_tables {\n\n";
    writeTable(out, "kToUnicode", toTable.size(), toTable);
    out << "\n";
    writeTable(out, "kFromUnicode", fromTable.size(), fromTable);
    out << "\n}  // namespace tovi::gbk_tables\n";

    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    if (!file.flush()) fail(std::string("cannot write ") + argv[1]);
    return 0;
}
