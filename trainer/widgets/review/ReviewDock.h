#pragma once
// The Review view: the player's mistakes from the hand history, costliest or newest first, of one
// chart line or all; choosing one shows its whole feedback again, and "Play this deal again" asks
// for its five cards to be dealt again on the table. It reads the history only while it is shown.

#include "History.h"
#include "MistakeModel.h"
#include "Session.h"
#include "TierCharts.h"
#include "Wording.h"

#include <QDockWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace trainer {

class CardFaces;
class FeedbackPanel;

class ReviewDock : public QDockWidget {
    Q_OBJECT
public:
    // The history, the charts and the faces must outlive the dock.
    ReviewDock(const History& history, const std::vector<TierChart>& charts, CardFaces& faces,
               QWidget* parent = nullptr);

    // The history has changed (hands recorded, or cleared), or the dock has just been shown: reads
    // it again if shown, keeping the order, the line and the mistake chosen where they still are.
    void HistoryChanged();
    // The mistake chosen, if any.
    std::optional<StoredHand> Chosen() const;
    // The game played now and its charts (null: this table): the review lists its mistakes only,
    // and grades them again in it.
    void SetGame(GamePointer game, const std::vector<TierChart>* charts);
    // The games the player can look back on, the one dealt first; the one shown stays chosen
    // while it is among them. Choosing another lists its mistakes; the table deals on as it was.
    void SetGames(const GameChoices& games);
    // The game whose mistakes are listed, by name: the one chosen, else the one dealt.
    std::string GameName() const;
    // A game chosen in the box that is not the one dealt, and its charts once made (null while
    // they are being made, or game and charts null when the game cannot be found): its lines are
    // named by its own chart, and its mistakes graded again in it.
    void SetShownGame(const std::string& name, GamePointer game, const std::vector<TierChart>* charts);
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // "Play this deal again" on the mistake chosen.
    void ReplayRequested(const trainer::HandRecord& hand);
    // Another game is listed (chosen in the box, or dealt): whoever has its charts gives them with
    // SetShownGame.
    void GameShown(const std::string& name);

private:
    void Build();
    void Refresh();
    void FillLines();
    void ApplyChoices();
    void ShowChosen();
    std::string DealtName() const;
    // The listed game changed: the line chosen was the other game's.
    void GameListedChanged();
    // The charts of that game, where the dock has them: this table's, the game dealt's, or the
    // shown game's once given.
    const std::vector<TierChart>* ChartsOf(const std::string& name) const;
    // The columns, from the first, while the table has room for them.
    void ShowColumnsThatFit();

    const std::vector<TierChart>& charts_;
    GamePointer game_;
    const std::vector<TierChart>* gameCharts_ = nullptr;
    // The game chosen in the box when it is not the one dealt, as SetShownGame gave it.
    std::string shownName_;
    GamePointer shownGame_;
    const std::vector<TierChart>* shownCharts_ = nullptr;
    const History& history_;
    MistakeModel* model_ = nullptr;
    std::vector<MistakeLine> lines_;  // as the line filter lists them, after "All lines"
    std::optional<std::int64_t> chosenId_;
    std::string shown_;  // the game chosen in the box; empty: the one dealt
    QComboBox* gameChoice_ = nullptr;
    QComboBox* order_ = nullptr;
    QComboBox* line_ = nullptr;
    QLabel* empty_ = nullptr;
    QTableView* table_ = nullptr;
    FeedbackPanel* feedback_ = nullptr;
    QPushButton* replay_ = nullptr;
    std::array<int, MistakeModel::ColumnCount> widths_{};  // each column's, from sample texts
};

}  // namespace trainer
