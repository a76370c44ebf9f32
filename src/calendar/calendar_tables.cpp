#include "calendar/calendar_tables.h"

#include "platform/dates.h"

namespace tovi {
namespace {

std::int64_t yearStartSeconds(int year) {
    return epochDays(Date{year, 1, 1}) * 86400;
}

}  // namespace

std::optional<PackedTerms> packTerms(int year, const TermMoments& terms) {
    PackedTerms out{};
    const std::int64_t start = yearStartSeconds(year);
    for (std::size_t k = 0; k < out.size(); ++k) {
        const std::int64_t offset = terms[k] - start;
        if (offset < 0 || offset > std::int64_t(UINT32_MAX)) return std::nullopt;
        out[k] = std::uint32_t(offset);
    }
    return out;
}

TermMoments unpackTerms(int year, const PackedTerms& packed) {
    TermMoments out{};
    const std::int64_t start = yearStartSeconds(year);
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = start + packed[k];
    return out;
}

std::optional<PackedLunarYear> packLunarYear(const LunarYear& months) {
    if (months.count < 12 || months.count > 13) return std::nullopt;
    const std::int64_t first = months.months[0].start;
    if (first < INT32_MIN || first > INT32_MAX) return std::nullopt;
    PackedLunarYear out{std::int32_t(first), 0, std::uint8_t(months.count), 0};
    for (int i = 0; i < months.count; ++i) {
        const std::int64_t length = months.endOf(i) - months.months[std::size_t(i)].start;
        if (length == 30) {
            out.longMonths = std::uint16_t(out.longMonths | (1u << i));
        } else if (length != 29) {
            return std::nullopt;
        }
        if (months.months[std::size_t(i)].leap) {
            if (i == 0 || out.leapIndex != 0) return std::nullopt;
            out.leapIndex = std::uint8_t(i);
        }
    }
    // Everything else (the month numbers) follows from these fields; refuse what does not.
    if (unpackLunarYear(months.year, out) != months) return std::nullopt;
    return out;
}

LunarYear unpackLunarYear(int year, const PackedLunarYear& packed) {
    LunarYear out;
    out.year = year;
    out.count = packed.count;
    std::int64_t day = packed.firstDay;
    int number = 0;
    for (int i = 0; i < out.count; ++i) {
        const bool leap = packed.leapIndex != 0 && i == packed.leapIndex;
        if (!leap) ++number;
        out.months[std::size_t(i)] = {day, number, leap};
        day += (packed.longMonths >> i) & 1u ? 30 : 29;
    }
    out.end = day;
    return out;
}

}  // namespace tovi
