#pragma once
// The Bankroll view: for a game, a bankroll and a session length the player sets, the risk of
// ruin three ways side by side (the best play, the chosen chart, the player's own play as the
// history measured it), the bankroll a 5 % risk asks for, and the chance of still playing over the
// session (Qt Charts). The walks run on a thread of the view's own, the newest inputs winning: a
// change of the inputs never waits for the figures of the last.

#include "BankrollRisk.h"
#include "Chart.h"
#include "Game.h"
#include "HandRecord.h"
#include "PayoutMix.h"
#include "Wording.h"

#include <QThreadPool>
#include <QWidget>

#include <memory>
#include <vector>

class QChart;
class QComboBox;
class QLabel;
class QLineSeries;
class QSpinBox;
class QTableWidget;
class QValueAxis;

namespace trainer {

class BankrollView : public QWidget {
    Q_OBJECT
public:
    // The columns of the figures, in this order on screen.
    enum Play { BestPlay, ChartPlay, OwnPlayColumn };
    // The rows.
    enum Row { ReturnRow, RiskRow, UnitsRow };
    // The longest session the view walks: the walk grows with the square of the hands.
    static constexpr int MaxHands = 20'000;
    static constexpr int MaxUnits = 1'000'000;

    explicit BankrollView(QWidget* parent = nullptr);
    ~BankrollView() override;

    // The game and its name as shown, the chart of the chosen tier and its name, and the player's
    // hands of that game, oldest first. The payouts of the game under the best play and the chart are
    // worked out again only when the game's or the chart's name changes.
    void ShowGame(std::shared_ptr<const odds::Game> game, const QString& gameName, const odds::Chart& chart,
                  const QString& chartName, std::vector<HandRecord> hands);
    // The games the view can be of, and the one it is of.
    void ShowGames(const GameChoices& games, const std::string& shown);
    // No figures, and why not: the charts of the game chosen are being made, or cannot be.
    void ShowNone(const QString& why);
    // As if the player set them: the bankroll then stays as set.
    void SetInputs(int units, int hands);
    int Units() const;
    int Hands() const;

    // What is on screen, for the window tests: a figure as shown, whether the player's own play is
    // shown (else a sentence says why not), that sentence, a play's survival series, and the
    // figures themselves with the inputs they answer.
    QString FigureText(Row row, Play play) const;
    bool OwnPlayShown() const;
    QString OwnPlayNote() const;
    const QLineSeries* Survival(Play play) const;
    const std::vector<BankrollRisk>& Figures() const noexcept { return shown_; }
    const std::vector<LineChances>& Chances() const noexcept;
    // Busy until the figures of the newest inputs are shown.
    bool Busy() const noexcept { return busy_; }

signals:
    // The player chose to see that game's figures (by name, as the history keeps it).
    void GameChosen(const std::string& game);
    // The figures of the newest inputs are on screen.
    void FiguresShown();

private:
    struct Plays;
    void StartRisks();
    void ShowPlays(std::shared_ptr<const Plays> plays, std::uint64_t generation);
    void ShowRisks(std::vector<BankrollRisk> risks, std::uint64_t generation);
    void ShowOwnNote();

    QLabel* game_ = nullptr;
    QComboBox* gameChoice_ = nullptr;
    QSpinBox* units_ = nullptr;
    QSpinBox* hands_ = nullptr;
    QLabel* state_ = nullptr;
    QTableWidget* figures_ = nullptr;
    QLabel* ownNote_ = nullptr;
    QChart* chart_ = nullptr;
    std::vector<QLineSeries*> survival_;
    QValueAxis* handsAxis_ = nullptr;
    QValueAxis* survivalAxis_ = nullptr;

    std::shared_ptr<const Plays> plays_;
    std::vector<BankrollRisk> shown_;
    std::uint64_t playsGeneration_ = 0;
    std::uint64_t riskGeneration_ = 0;
    bool busy_ = false;
    bool unitsSet_ = false;  // by the player: else the bankroll follows the best play's for a 5 % risk
    // One walk at a time; a queued one is dropped for a newer.
    QThreadPool pool_;
};

}  // namespace trainer
