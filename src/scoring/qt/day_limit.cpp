/*
 * Works out how long the chosen month is and disables the day items beyond it. The check runs once
 * at set-up and again whenever the year, month or calendar selection changes; a change of the day
 * itself does not trigger it.
 */
#include "scoring/qt/day_limit.h"

#include <QStandardItemModel>

#include "calendar/calendar.h"
#include "platform/dates.h"

namespace tovi::ui {

int daysOfMonth(const QString& yearText, const QString& monthText, bool lunar) {
    bool yearOk = false, monthOk = false;
    const int year = yearText.toInt(&yearOk);
    const int month = monthText.toInt(&monthOk);
    if (!yearOk || !monthOk || month < 1 || month > 12) return 31;
    if (!lunar) return daysInMonth(year, month);
    // A lunar month has 29 or 30 days, so it is enough to ask whether its 30th converts to a solar
    // date.
    return lunarToSolar(year, month, 30, false) ? 30 : 29;
}

bool dayChoosable(const QComboBox* day, int index) {
    const auto* model = qobject_cast<const QStandardItemModel*>(day->model());
    const QStandardItem* item = model != nullptr ? model->item(index) : nullptr;
    return item != nullptr && item->isEnabled();
}

void limitDaysToMonth(QComboBox* year, QComboBox* month, QComboBox* day, QComboBox* calendar) {
    // Captures the pointers by value, because the connections outlive this call.
    const auto apply = [=] {
        auto* model = qobject_cast<QStandardItemModel*>(day->model());
        if (model == nullptr) return;
        const int last =
            daysOfMonth(year->currentText(), month->currentText(), calendar->currentIndex() == 1);
        for (int i = 0; i < model->rowCount(); ++i) {
            if (QStandardItem* item = model->item(i))
                item->setEnabled(item->text().toInt() <= last);
        }
        // With the 31st chosen, a change to solar April selects the 30th. Going back to a longer
        // month does not restore the 31st.
        if (day->currentText().toInt() > last)
            day->setCurrentIndex(day->findText(QString::number(last)));
    };
    for (QComboBox* box : {year, month, calendar})
        QObject::connect(box, &QComboBox::currentIndexChanged, day, apply);
    apply();
}

}  // namespace tovi::ui
