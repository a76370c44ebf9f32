#pragma once
// "出生地": a birthplace chosen by name, for any tab's birth fields. Typing part of a name lists
// the places it finds (乌鲁木齐, 喀什, 纽约); "选择" opens province → city → county lists. The
// status beside it shows the chosen place's longitude and time zone, "未找到该地点", or how many
// places a name could mean.
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <string>

namespace tovi::ui {

class BirthplacePicker : public QWidget {
    Q_OBJECT
  public:
    // Laid out in one row of `width` pixels from (x, y) of `parent`.
    BirthplacePicker(QWidget* parent, int x, int y, int width);

    QLineEdit* edit;      // 编辑框_出生地
    QPushButton* choose;  // 按钮_选择出生地
    QLabel* status;       // what the typed name finds

    // The typed name (GBK): a place's full label once one is chosen; empty for none.
    std::string placeText() const;
    void setPlaceText(const QString& text);
    // Longitude of the place the text names (for the longitude box), if it names one.
    bool chosenLongitude(double& longitude) const;

  signals:
    void placeChosen();  // the text now names one place

  private:
    void check();        // resolves the typed name and updates the status
    void openCascade();  // province → city → county
};

// The cascade: three lists that narrow down to one place.
class BirthplaceDialog : public QDialog {
    Q_OBJECT
  public:
    explicit BirthplaceDialog(QWidget* parent);
    QComboBox *region, *city, *county;
    // The label of the place selected: the county when one is, else the city.
    QString selectedLabel() const;

  private:
    void fillCities();
    void fillCounties();
};

}  // namespace tovi::ui
