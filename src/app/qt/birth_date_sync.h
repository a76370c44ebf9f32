#pragma once
// One birth date for the three tabs that ask for it: a change of the date, hour or calendar on
// the naming, chart or scoring tab is copied to the other two (each control keeps its own
// settings key, which its own change signal saves; the calendar is stored as the scoring tab's).
#include <QComboBox>
#include <QDate>
#include <QObject>
#include <array>

namespace tovi::ui {

class NamingTab;
class ChartTab;
class ScoreTab;

// Puts a date on the naming tab alone (hour 0), as showDate would: for the time before the other
// tabs are built.
void showDateOn(NamingTab* naming, const QDate& date);

class BirthDateSync : public QObject {
    Q_OBJECT
  public:
    BirthDateSync(NamingTab* naming, ChartTab* chart, ScoreTab* score, QObject* parent);

    // Copies nothing while paused (restoring the stored settings sets the controls one by one).
    void setPaused(bool paused) { paused_ = paused; }
    // Puts the chart tab's date on the other two tabs.
    void fromChart();
    // Puts a date on every tab (hour 0, the solar calendar).
    void showDate(const QDate& date);

  private:
    // Copies the date of the naming or scoring tab's boxes to the chart tab and `other`, and the
    // calendar choice of that tab to the other two.
    void fromCombos(const std::array<QComboBox*, 4>& from, const std::array<QComboBox*, 4>& other,
                    QComboBox* calendar);

    NamingTab* naming_;
    ChartTab* chart_;
    ScoreTab* score_;
    bool paused_ = false;
    bool busy_ = false;  // a copy in progress: the changes it makes are not copied back
};

}  // namespace tovi::ui
