#pragma once
// The name-scoring tab ("名字评分"): a typed name and a birth date and hour, and the report of
// how well the name suits the child.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "characters/character_tables.h"
#include "chart/birth_input.h"
#include "scoring/score_report.h"
#include "scoring/score_summary.h"
#include "scoring/share_card.h"

namespace tovi::ui {

class ScoreTab : public QWidget {
    Q_OBJECT
  public:
    explicit ScoreTab(const CharacterTables& tables, QWidget* parent = nullptr);

    QGroupBox* inputGroup;
    QLineEdit *surname, *givenName;
    QComboBox* calendar;
    QComboBox *year, *month, *day, *hour;
    QPushButton* start;
    QGroupBox* resultGroup;
    QPlainTextEdit* result;
    QPushButton* star;  // keeps the scored name among the favourites
    QPushButton* print;
    QPushButton* pdf;
    QPushButton* share;  // "生成分享图": the scored name as a picture for the family's phones
    // The further birth choices of the chart tab, taken when it shows the same date.
    std::function<BirthTexts()> birthChoices;

    // The handler of 按钮_开始评分.
    void scoreName();
    // The inputs of the last scoring, with its score; empty names before the first one.
    const ScoreRequest& scored() const { return scored_; }
    int scoredScore() const { return scoredScore_; }
    // The report on show as a printable page; empty before the first scoring.
    QString printableHtml() const { return printable_; }
    // The share card of the scored name; nothing before the first scoring.
    std::optional<ShareCard> shareCard(bool withBirth) const;
    // Opens the share card window for the scored name.
    void openShareCard();
    // Shows whether the scored name is kept among the favourites.
    void showStarred(bool starred);
    // The line of verse a name from the classics was taken from, quoted with its source (empty:
    // none), and its whole poem: the summary quotes them whenever that given name is scored.
    void setVerse(const QString& givenName, const QString& verse, const QString& poem = {});

  signals:
    void starClicked();
    // A name has just been scored (its report is on show).
    void nameScored();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const CharacterTables& tables_;
    ScoreRequest scored_;
    std::string verseGiven_, verse_, versePoem_;  // GBK
    int scoredScore_ = 0;
    std::optional<ScoreSummary> summary_;  // of the last scoring
    QString printable_;
};

// The text the report box holds before the first scoring.
QString scoringIntroduction();

}  // namespace tovi::ui
