#pragma once
// The naming tab's "更多条件" window: a fixed generation character (字辈) and its place,
// characters to avoid with their homophones, a wanted element, only level-1 common characters
// and whether a character of the surname may stand in the given name; a wanted character in
// any place, a tone pattern, stroke ranges and neutral names; and the family: the elder
// child's name to pair with ("兄弟姐妹"), or pairs for twins.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <string>

#include "naming/name_constraints.h"
#include "naming/name_filters.h"

namespace tovi::ui {

class NamingConditions : public QDialog {
    Q_OBJECT
  public:
    explicit NamingConditions(QWidget* parent = nullptr);

    QLineEdit* fixedChar;
    QComboBox* fixedPlace;  // 名的第一个字, 名的第二个字
    QLineEdit* avoided;
    QComboBox* wantedElement;  // 不限, 金, 木, 水, 火, 土
    QCheckBox* levelOneOnly;   // only level-1 characters of the general standard list
    QCheckBox* surnameChar;    // a character of the surname may stand in the given name too
    QLineEdit* wantedChar;
    QComboBox* wantedPlace;  // 任意位置, 名的第一个字, 名的第二个字
    QComboBox* tones;        // 不限, 平平, 平仄, 仄平, 仄仄, 避免同声调
    QCheckBox* neutral;      // 中性名
    QSpinBox *charStrokesMin, *charStrokesMax;  // each character; 0 is 不限
    QSpinBox *nameStrokesMin, *nameStrokesMax;  // the whole name
    QLineEdit* sibling;                         // 兄弟姐妹: the elder child's given name
    QCheckBox* twins;                           // 双胞胎
    QPushButton* clearAll;
    QPushButton* close;

    // The conditions as typed; the message (GBK) for bad input, or the empty text.
    std::string read(NamingConstraints& out) const;
    // The further filters; the message (GBK) for bad input, or the empty text.
    std::string readFilters(NameFilters& out) const;
    // The elder child's given name (GBK, empty for none) and whether twins are wanted; the
    // message (GBK) for a name that is not one or two Chinese characters.
    std::string readFamily(std::string& siblingGbk, bool& wantTwins) const;
    // Whether any condition is filled in.
    bool anySet() const;
    // Whether any of the first four (characters from the usual lists) is filled in.
    bool anyCharacterCondition() const;

  signals:
    void changed();
};

}  // namespace tovi::ui
