#pragma once
// The naming tab ("宝宝取名"): surname, sex, name length and an optional filter by the baby's
// birth chart; its button lists the proposed full names (with their scores when filtered), and a
// click on a name asks for its score report. Each name carries a star: hollow, or filled when
// the favourites keep the name for the list's birth data; a click on it asks to toggle that.
// Its 起名方式 choice takes the names from lines of the classics instead, each listed with its
// line.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "characters/character_tables.h"
#include "chart/birth_input.h"
#include "naming/generate_names.h"
#include "naming/proposals.h"
#include "naming/qt/naming_conditions.h"
#include "naming/verse_names.h"

namespace tovi::ui {

class NamingTab : public QWidget {
    Q_OBJECT
  public:
    NamingTab(const CharacterTables& tables, QWidget* parent = nullptr);

    QComboBox* sex;
    QComboBox* nameLength;
    QLineEdit* surname;
    QGroupBox* filterGroup;
    QCheckBox* filter;
    QComboBox *year, *month, *day, *hour;
    // 阳历 or 阴历: the one calendar choice the naming, chart and scoring tabs share (the main
    // window keeps them equal); the frame's caption says which one the date is.
    QComboBox* calendar;
    QComboBox* minimumScore;
    QCheckBox* avoidPopular;  // 避开爆款名: leaves out the names on the published top lists
    QComboBox* source;  // 起名方式: the usual lists, or lines of the classics (see verse_listing.h)
    QPushButton* start;
    QPlainTextEdit* names;        // a SideMarginBox: the run of names is centred by side margins
    QLabel* listSummary;          // the number of names shown and the favourable element they fit
    QLineEdit* meaningWords;      // words to look for in names from the classics (按字义找)
    QPushButton* findByMeaning;   // 按字义找: names whose line or meanings hold every word
    QPushButton* moreConditions;  // opens conditions()
    // The "更多条件" window, made on first use.
    NamingConditions* conditions();
    // The further birth choices of the chart tab, taken when it shows the same date.
    std::function<BirthTexts()> birthChoices;

    // The handler of 按钮_开始取名.
    void generateNames();
    // The handler of 按字义找: names from the classics (of the chosen collection, or of all of them
    // when the usual lists are chosen) whose line or characters' meanings hold every word typed.
    void findNamesByMeaning();

    // The proposals on show, in the order they stand in the box.
    const std::vector<Proposal>& proposals() const { return proposals_; }
    // The whole poem of a shown name from the classics, as its report quotes it; empty for the
    // usual names.
    QString proposalPoem(int index) const;
    // The proposal whose text covers `position` of the box's text; -1 for none.
    int proposalAt(int position) const;

    // Which shown proposals the favourites keep, one flag each; asked after every run.
    std::function<std::vector<bool>(const NamingRequest&, const std::vector<Proposal>&)> starredOf;
    // What the shown list was made for: surname, sex, length and birth data.
    const NamingRequest& shownRequest() const { return shownRequest_; }
    bool isStarred(int index) const;
    // The given name (GBK) of the other twin of a shown pair; empty when the list is no pairs.
    std::string twinOf(int index) const;
    // The shown list as text: one name a line with its score and marks, for the clipboard.
    QString listText() const;
    // The shown list as CSV (姓名, 分数, 标记, 收藏, 出处), UTF-8 with its byte-order mark.
    QByteArray listCsv() const;
    // The shown list as a printable page.
    QString listHtml() const;
    // The proposal the keyboard is on (Tab into the list, arrows move, Enter opens the report,
    // Space stars it); -1 when the list is empty.
    int keyboardProposal() const { return keyboardProposal_; }
    void setKeyboardProposal(int index);
    // Fills or empties a proposal's star.
    void showStarred(int index, bool starred);
    // Asks `starredOf` again (the favourites changed elsewhere).
    void refreshStars();
    // Where a proposal's star stands in the box's text.
    int starPosition(int index) const;
    // The proposal whose star is under `point` of the box's viewport; -1 for none.
    int starAt(QPoint point) const;

  signals:
    // A click on a proposed name: its score report is wanted. `verse` is the line a name from the
    // classics was taken from, quoted with its source, and `poem` its whole poem with the line
    // marked; both empty for the usual names.
    void proposalChosen(const QString& surname, const QString& givenName, const QString& verse,
                        const QString& poem);
    // A click on a proposed name's star: the name is to be kept or let go.
    void starToggled(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    NamingConditions* conditions_ = nullptr;
    int keyboardProposal_ = -1;
    int perLine_ = 1;  // names on each line of the box
    // Asks for a file and writes the list there as CSV.
    void saveListCsv();
    // Handles a key pressed in the list; true when it was the list's own.
    bool listKey(QKeyEvent* key);
    // Shows which proposal the keyboard is on by selecting its name.
    void showKeyboardProposal();
    // The list's context menu: copy, print, save as CSV or PDF.
    void showListMenu(const QPoint& at);
    // Keeps every name of the run on one line: the box's text width becomes a whole number of
    // names, the rest shared out as equal margins (Chinese text may otherwise wrap inside a name).
    void fitNamesToLines();
    // Drops the shown list and what belongs to it, and shows `shownInstead` in the box.
    void forgetList(const QString& shownInstead);
    // Removes a shown run of names (its inputs changed); the opening text stays.
    void clearProposals();
    // Shows why no names were proposed in place of the list.
    void showRefusal(const std::string& gbkMessage);
    // The 起名方式 other than the usual lists: names from lines of the classics, those holding
    // every word of `meanings` when there are any; beside the elder child's name (`sibling`, GBK)
    // or for twins when asked.
    void generateVerseNames(const NamingRequest& request,
                            const std::vector<std::string>& meanings = {},
                            const std::string& sibling = {}, bool twins = false);
    // Names that pair with the elder child's, or pairs for twins, one line each with how they
    // pair.
    void generateFamilyNames(const NamingRequest& request, const std::string& sibling, bool twins,
                             bool verses);
    // The request that the tab's controls make, with the further filters of 更多条件; false,
    // after the message, without a surname or with a filter that cannot be read.
    bool readRequest(NamingRequest& request, bool verses);
    // Shows a new list: the box's font for the usual run of names or for lines of verse.
    void useListFont(bool verses);

    std::vector<Proposal> proposals_;
    std::vector<VerseName> verseShown_;  // the names from the classics on show, with proposals_
    std::vector<int> cellStarts_;        // where each proposal's text starts in the box
    // Where each proposal's star stands when the list is one name a line (names from the
    // classics); empty for the run of equal cells, whose stars stand at their cells' ends.
    std::vector<int> starPositions_;
    std::vector<bool> starred_;  // one flag per proposal
    bool twinsShown_ = false;    // the list is pairs for twins: proposals 2k and 2k+1
    NamingRequest shownRequest_;

    QString nameCell_;  // the first name of the shown run with its two blanks; empty: no run
    QFont runFont_;     // the box's font for the usual run of names
    const CharacterTables& tables_;
};

// The caption of the birth-date frame for a calendar choice (0 阳历, 1 阴历).
QString birthFrameCaption(int calendarIndex);

}  // namespace tovi::ui
