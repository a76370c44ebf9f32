#pragma once
// The GBK mapping as two constant tables, written at build time by tools/gbk_tables from ICU's
// strict GBK converter, so that converting needs no converter library at run time. Characters
// 0x00-0x7F are themselves in both directions and are not in the tables.
#include <cstddef>
#include <cstdint>

namespace tovi::gbk_tables {

constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;
constexpr unsigned kFirstTrail = 0x40, kLastTrail = 0xFE;
constexpr std::size_t kTrailCount = kLastTrail - kFirstTrail + 1;

// The two-byte code lead, trail -> its character (a BMP code point), or 0 when the code has none.
// Indexed by (lead - kFirstLead) * kTrailCount + (trail - kFirstTrail).
extern const std::uint16_t kToUnicode[(kLastLead - kFirstLead + 1) * kTrailCount];

// A BMP code point from 0x80 on -> its two GBK bytes (lead << 8 | trail), or 0 when GBK lacks
// it. Characters beyond the BMP are not in GBK.
extern const std::uint16_t kFromUnicode[0x10000];

}  // namespace tovi::gbk_tables
