#pragma once
// The birth texts that naming requests, score requests and favourites all carry under the same
// member names, copied from one kind of record to another.

namespace tovi {

template <typename From, typename To>
void copyBirthFields(const From& from, To& to) {
    to.yearText = from.yearText;
    to.monthText = from.monthText;
    to.dayText = from.dayText;
    to.hourText = from.hourText;
    to.lunar = from.lunar;
    to.leap = from.leap;
    to.minuteText = from.minuteText;
    to.hourUnknown = from.hourUnknown;
    to.longitudeText = from.longitudeText;
    to.summerTime = from.summerTime;
}

}  // namespace tovi
