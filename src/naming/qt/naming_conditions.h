#pragma once
// The naming tab's "更多条件" window: a fixed generation character (字辈) and its place,
// characters to avoid with their homophones, a wanted element, only level-1 common characters,
// and whether a character of the surname may stand in the given name.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "naming/name_constraints.h"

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
    QPushButton* clearAll;
    QPushButton* close;

    // The conditions as typed; the message (GBK) for bad input, or the empty text.
    std::string read(NamingConstraints& out) const;
    // Whether any condition is filled in.
    bool anySet() const;

  signals:
    void changed();
};

}  // namespace tovi::ui
