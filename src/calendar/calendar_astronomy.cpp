#include "calendar/calendar_astronomy.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <initializer_list>

namespace tovi::astronomy {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kJ2000FromEpoch = 10957.5;  // days from 1970-01-01 0h to JD 2451545.0
constexpr double kBeijingOffsetDays = 8.0 / 24.0;
constexpr double kDaysPerYear = 365.2425;

// A direction seen from the geocentre in the GCRS, with its angular rate (radians per day).
struct Sighting {
    double direction[3];
    double rate;
};

void angularRate(double p[3], double v[3], double& rate) {
    double cross[3];
    eraPxp(p, v, cross);
    const double r = eraPm(p);
    rate = eraPm(cross) / (r * r);
}

// The Sun, with light time and annual aberration.
Sighting sunSighting(double x) {
    double pvh[2][3], pvb[2][3];
    eraEpv00(kJ2000, x, pvh, pvb);  // warns (status 1) outside 1900-2100; still usable

    // The Sun moves little around the barycentre, but its light left it ~8.3 min ago.
    double sunVel[3], geo[3];
    for (int i = 0; i < 3; ++i) {
        sunVel[i] = pvb[1][i] - pvh[1][i];
        geo[i] = -pvh[0][i];
    }
    const double lightDays = eraPm(geo) * ERFA_AULT / ERFA_DAYSEC;
    for (int i = 0; i < 3; ++i) geo[i] -= lightDays * sunVel[i];
    const double distance = eraPm(geo);
    double direction[3];
    eraSxp(1.0 / distance, geo, direction);

    // Annual aberration from the Earth's barycentric velocity (in units of c).
    double velocity[3];
    eraSxp(ERFA_AULT / ERFA_DAYSEC, pvb[1], velocity);
    const double speed = eraPm(velocity);
    Sighting s{};
    eraAb(direction, velocity, distance, std::sqrt(1.0 - speed * speed), s.direction);

    double relVel[3];
    for (int i = 0; i < 3; ++i) relVel[i] = -pvh[1][i];
    angularRate(geo, relVel, s.rate);
    return s;
}

// The Moon, with light time (about 1.3 s).
Sighting moonSighting(double x) {
    double pv[2][3];
    eraMoon98(kJ2000, x, pv);
    const double lightDays = eraPm(pv[0]) * ERFA_AULT / ERFA_DAYSEC;
    double p[3];
    for (int i = 0; i < 3; ++i) p[i] = pv[0][i] - lightDays * pv[1][i];
    Sighting s{};
    eraSxp(1.0 / eraPm(p), p, s.direction);
    angularRate(p, pv[1], s.rate);
    return s;
}

// Longitude (radians) of a GCRS direction on the ecliptic and true equinox of date.
double eclipticLongitude(double direction[3], double x) {
    double rotation[3][3], ecliptic[3];
    eraEcm06(kJ2000, x, rotation);
    eraRxp(rotation, direction, ecliptic);
    double dpsi = 0, deps = 0;
    eraNut00b(kJ2000, x, &dpsi, &deps);
    return eraAnp(std::atan2(ecliptic[1], ecliptic[0]) + dpsi);
}

double poly(double t, std::initializer_list<double> coefficients) {
    double sum = 0, power = 1;
    for (double c : coefficients) {
        sum += c * power;
        power *= t;
    }
    return sum;
}

double universalTime(double x) {
    return x - deltaTSeconds(2000.0 + x / kDaysPerYear) / ERFA_DAYSEC;
}

}  // namespace

double sunLongitude(double x) {
    Sighting sun = sunSighting(x);
    return eclipticLongitude(sun.direction, x) * ERFA_DR2D;
}

double moonElongation(double x) {
    Sighting sun = sunSighting(x);
    Sighting moon = moonSighting(x);
    return eraAnpm(eclipticLongitude(moon.direction, x) - eclipticLongitude(sun.direction, x)) *
           ERFA_DR2D;
}

double sunReachesLongitude(double degrees, double guess) {
    const double target = degrees * ERFA_DD2R;
    double x = guess;
    for (int i = 0; i < 60; ++i) {
        Sighting sun = sunSighting(x);
        const double step = eraAnpm(target - eclipticLongitude(sun.direction, x)) / sun.rate;
        x += step;
        if (std::fabs(step) < 1e-8) break;  // about a millisecond
    }
    return x;
}

double newMoonNear(double guess) {
    double x = guess;
    for (int i = 0; i < 60; ++i) {
        Sighting sun = sunSighting(x);
        Sighting moon = moonSighting(x);
        const double elongation =
            eraAnpm(eclipticLongitude(moon.direction, x) - eclipticLongitude(sun.direction, x));
        // The relative rate varies from about 10 to 15 degrees a day; the magnitudes of the
        // two rates are close enough to their difference along the ecliptic.
        double rate = moon.rate - sun.rate;
        if (!(rate > 0.1)) rate = 2 * ERFA_DPI / kSynodicMonth;
        double step = -elongation / rate;
        if (std::fabs(step) > 10) step = step > 0 ? 10 : -10;
        x += step;
        if (std::fabs(step) < 1e-8) break;
    }
    return x;
}

std::int64_t beijingSeconds(double x) {
    return std::llround((universalTime(x) + kJ2000FromEpoch + kBeijingOffsetDays) * ERFA_DAYSEC);
}

std::int64_t beijingDay(double x) {
    return std::int64_t(std::floor(universalTime(x) + kJ2000FromEpoch + kBeijingOffsetDays));
}

double approximateTT(std::int64_t day) {
    return double(day) - kJ2000FromEpoch - kBeijingOffsetDays;
}

double deltaTSeconds(double y) {
    // Long-term parabola, used far from the observed record.
    const double u = (y - 1820.0) / 100.0;
    const double parabola = -20.0 + 32.0 * u * u;
    if (y < -500) return parabola;
    if (y < 500) {
        return poly(y / 100.0, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192,
                                0.0090316521});
    }
    if (y < 1600) {
        return poly((y - 1000.0) / 100.0,
                    {1574.2, -556.01, 71.23472, 0.319781, -0.8503463, -0.005050998, 0.0083572073});
    }
    if (y < 1700) return poly(y - 1600.0, {120.0, -0.9808, -0.01532, 1.0 / 7129.0});
    if (y < 1800) {
        return poly(y - 1700.0, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000.0});
    }
    if (y < 1860) {
        return poly(y - 1800.0, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272,
                                 -0.0000001699, 0.000000000875});
    }
    if (y < 1900) {
        return poly(y - 1860.0,
                    {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0});
    }
    if (y < 1920) return poly(y - 1900.0, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    if (y < 1941) return poly(y - 1920.0, {21.20, 0.84493, -0.076100, 0.0020936});
    if (y < 1961) return poly(y - 1950.0, {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0});
    if (y < 1986) return poly(y - 1975.0, {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0});
    if (y < 2005) {
        return poly(y - 2000.0, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
    }
    // Observed yearly values from 2005 on, then the mean rate of 1990-2020 (0.4 s a year) until
    // 2050, then a blend into the long-term parabola that meets it in 2150.
    static constexpr double kObserved[] = {64.69, 64.85, 65.15, 65.46, 65.78, 66.07, 66.32,
                                           66.60, 66.91, 67.28, 67.64, 68.10, 68.59, 68.97,
                                           69.22, 69.36, 69.36, 69.29, 69.20, 69.17};
    constexpr int kObservedFrom = 2005;
    constexpr int kObservedCount = int(sizeof kObserved / sizeof kObserved[0]);
    constexpr double kLastObserved = kObserved[kObservedCount - 1];
    constexpr double kLastObservedYear = kObservedFrom + kObservedCount - 1;
    constexpr double kRate = 0.4;
    if (y < kLastObservedYear) {
        const double at = y - kObservedFrom;
        const int i = int(at);
        return kObserved[i] + (kObserved[i + 1] - kObserved[i]) * (at - i);
    }
    constexpr double kJoin = 2050.0;
    const double atJoin = kLastObserved + kRate * (kJoin - kLastObservedYear);
    if (y < kJoin) return kLastObserved + kRate * (y - kLastObservedYear);
    if (y < 2150) {
        const double parabolaAtJoin =
            -20.0 + 32.0 * ((kJoin - 1820.0) / 100.0) * ((kJoin - 1820.0) / 100.0);
        return parabola - (parabolaAtJoin - atJoin) / (2150.0 - kJoin) * (2150.0 - y);
    }
    return parabola;
}

}  // namespace tovi::astronomy
