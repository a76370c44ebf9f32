#pragma once
// The astronomy behind the calendar, on ERFA: the apparent geocentric ecliptic longitude of the
// Sun, the Moon's longitude relative to it, the moments of solar longitudes and new moons, and
// the step from Terrestrial Time to Beijing time (UTC+8).
//
// Times are TT as days past JD 2451545.0 (J2000.0), written `x`. ERFA's Earth and Moon models
// are fitted to 1900-2100; outside that span they degrade gracefully, and so do the results.
#include <cstdint>

namespace tovi::astronomy {

// The mean length of a lunar month (new moon to new moon), days.
inline constexpr double kSynodicMonth = 29.530589;

// The Sun's apparent longitude (true equinox and ecliptic of date), degrees in [0, 360).
double sunLongitude(double x);

// The Moon's apparent longitude minus the Sun's, degrees in [-180, 180): 0 at new moon.
double moonElongation(double x);

// The moment near `guess` (within a few days) at which the Sun's apparent longitude is
// `degrees`.
double sunReachesLongitude(double degrees, double guess);

// The new moon nearest to `guess` (within about 14 days of it).
double newMoonNear(double guess);

// TT - UT in seconds for a decimal year (piecewise polynomials; extrapolated far from now).
double deltaTSeconds(double decimalYear);

// A TT moment as Beijing clock seconds since 1970-01-01 00:00:00 (rounded to the second), and
// as the Beijing calendar day (days since 1970-01-01) on which it falls.
std::int64_t beijingSeconds(double x);
std::int64_t beijingDay(double x);

// The TT moment (approximately, ignoring ΔT) of the start of a Beijing calendar day.
double approximateTT(std::int64_t beijingDay);

}  // namespace tovi::astronomy
