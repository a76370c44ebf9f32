#pragma once
// The simplified form of every two-byte GBK code as a constant table, written at build time by
// tools/simplified_table from the character converter's traditional-to-simplified conversion,
// so that looking up one character loads no converter at run time.
#include <cstddef>
#include <cstdint>

namespace tovi::simplified_table {

constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;

// lead << 8 | trail -> the simplified form of those two bytes in the same form (the code itself
// when the conversion leaves it as it is), or 0 when that form is not a single two-byte
// character. Indexed by (lead - kFirstLead) * 256 + trail.
extern const std::uint16_t kSimplified[(kLastLead - kFirstLead + 1) * 256];

}  // namespace tovi::simplified_table
