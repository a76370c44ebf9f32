#pragma once
// The day drop-downs of the naming and scoring tabs offer only the days their month has: the
// days past its end (2月30日, 2月31日, a lunar month's 30th when it has 29 days) stay in the list,
// so that the stored item positions keep their meaning, but cannot be chosen, and a day past the
// end moves back to the month's last day.
#include <QComboBox>

namespace tovi::ui {

// The number of days of a month: solar, or lunar (a common month of that lunar year; a leap
// month is chosen on the chart tab). 31 when the year or month text is no number.
int daysOfMonth(const QString& yearText, const QString& monthText, bool lunar);

// Keeps `day` within the month of `year` and `month`, in the calendar `calendar` says (index 1:
// 阴历), from now on.
void limitDaysToMonth(QComboBox* year, QComboBox* month, QComboBox* day, QComboBox* calendar);

// Whether the day item at `index` can be chosen.
bool dayChoosable(const QComboBox* day, int index);

}  // namespace tovi::ui
