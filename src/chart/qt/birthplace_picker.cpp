/*
 * Lets the user name a birthplace by typing or by narrowing three lists, and turns either into the
 * label of one place. Both ways end in BirthplacePicker::check, which looks the text up, rewrites
 * it as the full label, sets the status and signals placeChosen. The edit's text is the only
 * record of the choice: placeText and chosenLongitude read it afresh on each call.
 * BirthplaceDialog keeps full labels as item data behind the short names, and openCascade hands
 * the selected one back through setPlaceText.
 */
#include "chart/qt/birthplace_picker.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QStringListModel>

#include "calendar/birthplaces.h"
#include "ui/controls.h"

namespace tovi::ui {
namespace {

// Every label once, for the completer; built on first use.
QStringListModel* labelModel(QObject* owner) {
    // Each call converts the whole list from GBK into a new model, which Qt deletes together with
    // its owner.
    QStringList labels;
    labels.reserve(int(birthplaces().size()));
    for (const Birthplace& p : birthplaces()) labels << fromGbk(birthplaceLabel(p));
    return new QStringListModel(labels, owner);
}

// The sign becomes the word, so the number is printed without it: -73.5 gives 西经73.50°, and 0
// counts as east.
QString degreesText(double longitude) {
    return (longitude < 0 ? QStringLiteral("西经") : QStringLiteral("东经")) +
           QString::number(std::abs(longitude), 'f', 2) + QStringLiteral("°");
}

}  // namespace

BirthplacePicker::BirthplacePicker(QWidget* parent, int x, int y, int width) : QWidget(parent) {
    setObjectName(QStringLiteral("出生地"));
    setGeometry(x, y, width, 26);
    label(this, QStringLiteral("出生地："), 0, 3);
    edit = lineEdit(this, QStringLiteral("编辑框_出生地"), QString(), 50, 1, 214);
    edit->setMaxLength(40);
    edit->setPlaceholderText(QStringLiteral("输入地名，如 乌鲁木齐、喀什、纽约"));
    edit->setToolTip(QStringLiteral(
        "选定出生地后按当地经度排真太阳时；国外的出生地按当地时区，出生时间填当地钟点"));
    choose =
        button(this, QStringLiteral("按钮_选择出生地"), QStringLiteral("选择"), 244, 0, 44, 24);
    status = label(this, QString(), 294, 3, width - 294);
    auto* completer = new QCompleter(this);
    completer->setModel(labelModel(completer));
    // Matching anywhere in the label lets a region's name find the places listed under it, not
    // just names that begin with the typed text.
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setMaxVisibleItems(12);
    completer->popup()->setMinimumWidth(340);
    edit->setCompleter(completer);
    connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString&) { check(); });
    connect(edit, &QLineEdit::editingFinished, this, &BirthplacePicker::check);
    // textEdited fires for the user's typing but not for setText, so the old status goes at the
    // first keystroke while check can rewrite the text without losing the status it sets.
    connect(edit, &QLineEdit::textEdited, this, [this] { status->clear(); });
    connect(choose, &QPushButton::clicked, this, &BirthplacePicker::openCascade);
}

std::string BirthplacePicker::placeText() const {
    return toGbk(edit->text().trimmed());
}

void BirthplacePicker::setPlaceText(const QString& text) {
    edit->setText(text);
    // setText raises neither editingFinished nor textEdited, so the lookup has to be started here.
    check();
}

bool BirthplacePicker::chosenLongitude(double& longitude) const {
    const BirthplaceChoice choice = chooseBirthplace(placeText());
    // An unknown or ambiguous name returns false and leaves the caller's longitude untouched.
    if (choice.place == nullptr) return false;
    longitude = choice.place->longitude;
    return true;
}

void BirthplacePicker::check() {
    const std::string text = placeText();
    // Removes the red left by an earlier failed lookup before any of the outcomes below.
    status->setStyleSheet(QString());
    // An empty box means no birthplace, which is not an error; placeChosen is not emitted for it.
    if (text.empty()) {
        status->clear();
        return;
    }
    const BirthplaceChoice choice = chooseBirthplace(text);
    if (choice.place != nullptr) {
        const QString label = fromGbk(birthplaceLabel(*choice.place));
        // Skipping an equal text avoids a needless textChanged, to which the chart tab also
        // listens.
        if (edit->text() != label) {
            edit->setText(label);
            edit->setCursorPosition(0);  // the place's own name first, its region after
        }
        QString tip = degreesText(choice.place->longitude);
        // A place with a zone of its own shows that fact in the narrow status and leaves the
        // degrees to the tooltip.
        status->setText(choice.place->zone.empty() ? tip : QStringLiteral("当地时区"));
        if (!choice.place->zone.empty())
            tip += QStringLiteral("，时区 ") +
                   QString::fromLatin1(choice.place->zone.data(),
                                       qsizetype(choice.place->zone.size())) +
                   QStringLiteral("：出生时间请填当地钟点");
        status->setToolTip(tip);
        // Emitted last, so that a listener calling placeText gets the full label.
        emit placeChosen();
        return;
    }
    status->setStyleSheet(QStringLiteral("color: #b00000"));
    if (choice.candidates.empty()) {
        status->setText(fromGbk(birthplaceNotFound()));
        return;
    }
    status->setText(QStringLiteral("有%1处，请选择").arg(choice.candidates.size()));
    // The text may have come from setPlaceText, in which case the completer still holds an older
    // prefix and would list the wrong places.
    edit->completer()->setCompletionPrefix(edit->text());
    edit->completer()->complete();
}

void BirthplacePicker::openCascade() {
    BirthplaceDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedLabel().isEmpty())
        setPlaceText(dialog.selectedLabel());
}

BirthplaceDialog::BirthplaceDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("选择出生地"));
    setWindowTitle(QStringLiteral("选择出生地"));
    auto* form = new QFormLayout(this);
    region = new QComboBox(this);
    region->setObjectName(QStringLiteral("组合框_省"));
    city = new QComboBox(this);
    city->setObjectName(QStringLiteral("组合框_市"));
    county = new QComboBox(this);
    county->setObjectName(QStringLiteral("组合框_县"));
    for (QComboBox* box : {region, city, county}) {
        box->setFont(songFont(12));
        box->setMinimumWidth(220);
        box->setMaxVisibleItems(20);
    }
    form->addRow(QStringLiteral("省、地区或国家："), region);
    form->addRow(QStringLiteral("市："), city);
    form->addRow(QStringLiteral("县、区："), county);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The regions go in before the signals are connected, so filling this list does not trigger
    // fillCities; the call at the end fills the other two once.
    for (const std::string& r : birthplaceRegions()) region->addItem(fromGbk(r));
    connect(region, &QComboBox::currentIndexChanged, this, &BirthplaceDialog::fillCities);
    connect(city, &QComboBox::currentIndexChanged, this, &BirthplaceDialog::fillCounties);
    fillCities();
}

void BirthplaceDialog::fillCities() {
    city->clear();
    for (const Birthplace* p : birthplaceCities(toGbk(region->currentText())))
        city->addItem(fromGbk(p->name), fromGbk(birthplaceLabel(*p)));
    // Clearing and refilling the cities may already have run fillCounties through the signal; this
    // call makes the counties match the finished city list in any case.
    fillCounties();
}

void BirthplaceDialog::fillCounties() {
    county->clear();
    // The entry with empty data stands for no county, and selectedLabel falls back to the city on
    // it.
    county->addItem(QStringLiteral("（不选）"), QString());
    for (const Birthplace* c : birthplaceCities(toGbk(region->currentText()))) {
        // The city list stores only a label, so the place itself is found again by comparing
        // labels, which carry more than the short name shown.
        if (fromGbk(birthplaceLabel(*c)) != city->currentData().toString()) continue;
        for (const Birthplace* p : birthplaceCounties(*c))
            county->addItem(fromGbk(p->name), fromGbk(birthplaceLabel(*p)));
    }
    // A count of 1 means only the 不选 entry is there, so there is nothing to pick.
    county->setEnabled(county->count() > 1);
}

QString BirthplaceDialog::selectedLabel() const {
    const QString c = county->currentData().toString();
    // With no city either, the data is an invalid QVariant whose text is empty, and openCascade
    // then leaves the picker unchanged.
    return c.isEmpty() ? city->currentData().toString() : c;
}

}  // namespace tovi::ui
