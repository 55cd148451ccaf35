#pragma once
// A practice session on the game's own table: deal, choose the cards to keep, draw, and the exact
// grading of that choice against all 32 holds and against the chart line that decides the deal.
// Plain C++ (no Qt), so the grading, the modes and the statistics are tested as logic.

#include "Chart.h"
#include "GameDeck.h"
#include "GameStatistics.h"
#include "HandOdds.h"
#include "HandRecord.h"
#include "QuietDisplay.h"
#include "Table.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace trainer {

struct HoldGrade {
    unsigned hold = 0;
    unsigned best = 0;   // the best hold (the first of the ranking)
    int place = 1;       // 1 = best; holds of equal value share the place of the first of them
    bool right = false;  // not below the best hold: no mistake (HandRecord::Mistake)
    double ev = 0;       // expected payout of this hold
    double bestEv = 0;
    double Loss() const noexcept { return bestEv - ev; }
};

// The analysis of one hold in a ranking of all 32.
const odds::HoldResult& ResultOf(const std::array<odds::HoldResult, 32>& ranked, unsigned hold);

// Grades a hold against an analysis (best first, as AnalyseHand gives it). Equal value is right:
// the totals are compared exactly, scaled by each other's number of draws.
HoldGrade GradeHold(const std::array<odds::HoldResult, 32>& ranked, unsigned hold);

// How far a lesson has gone with a wrong hold.
enum class Help { None, TryAgain, ShowChartLine, MarkCards };

// A draw and everything its feedback shows: it stays whole after the next deal ("previous hand").
struct Outcome {
    odds::FiveCards dealt{};
    odds::FiveCards final{};    // after the draw, in hand position order
    unsigned hold = 0;          // what was drawn to
    HoldGrade grade;            // the first hold tried on this deal (what the statistics count)
    odds::ChartDecision chart;  // the deciding chart line and its hold
    // The deal's 32 holds, best first, and the chart's tier: all an earlier draw's feedback needs.
    std::array<odds::HoldResult, 32> ranking{};
    odds::Tier tier = odds::Tier::Beginner;
    // The chart line was asked for before the draw.
    bool hinted = false;
    // The first hold tried is worth exactly as much as the chart's (the chart's own or another
    // hold of the same value).
    bool followedChart = false;
    HandCode code = HandCode::NoHand;  // this table's hand code; NoHand in another game
    int line = 0;                      // the game's line of the final hand (Game::Nothing() for none)
    std::int32_t payout = 0;
};

// A game to deal, or null for this table, dealt by the table's own operations.
using GamePointer = std::shared_ptr<const odds::Game>;

// The outcome of a recorded hand as its draw showed it, graded again from the deal (the engine's
// analysis and GradeHold) against the chart given (the tier's chart now, which decides the deal as
// when it was played unless the chart has changed since), in the game given (null: this table).
Outcome OutcomeOf(const HandRecord& hand, const odds::Chart& chart, const GamePointer& game = nullptr);

// A seed for a new run, from the system's entropy: two trainers started in the same second (or
// with the clock pinned) deal different hands.
std::uint32_t FreshSeed();

class Session {
public:
    enum class Phase { Holding, Drawn };

    // chart: the tier's chart to judge against; the tier's name keys its lines in the statistics.
    // The chart must outlive the session or be replaced by SetChart first. game: another game than
    // this table, dealt from its own deck with the table's random source and shuffle, and judged
    // by the game's judge; null for this table.
    Session(std::uint32_t seed, const odds::Chart& chart, odds::Tier tier, Mode mode = Mode::Practice,
            GamePointer game = nullptr);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void SetMode(Mode mode) noexcept { mode_ = mode; }
    Mode GetMode() const noexcept { return mode_; }
    // Applies from the next deal's grading on; the current deal is judged again at once if nothing
    // has been drawn yet.
    void SetChart(const odds::Chart& chart, odds::Tier tier);
    odds::Tier Tier() const noexcept { return tier_; }
    // Deals that game from now on (null: this table), judged against its chart: the seed starts
    // again in it, so a seed, a deal number and a game name one deal. A deal not drawn is
    // abandoned uncounted.
    void SetGame(GamePointer game, const odds::Chart& chart, odds::Tier tier);
    // The game dealt; null for this table.
    const GamePointer& GetGame() const noexcept { return game_; }
    // Its name as the history records it.
    const std::string& GameName() const noexcept;
    std::uint32_t Seed() const noexcept { return seed_; }
    // This session's run, recorded with each hand: drawn from the system's entropy, so two
    // trainers never share one, whatever their seeds. Never 0.
    std::int64_t Run() const noexcept { return run_; }
    // The current deal's number from the seed: 1 for the first.
    std::int64_t DealNumber() const noexcept { return dealNumber_; }

    Phase GetPhase() const noexcept { return phase_; }
    const odds::FiveCards& Dealt() const noexcept { return dealt_; }
    // Bit n - 1: position n is held. A new deal holds nothing.
    unsigned Held() const noexcept { return held_; }
    // Holds or releases position 1..5; ignored once drawn.
    void Toggle(int position);
    void SetHeld(unsigned hold);

    // The 32 holds of the current deal, best first.
    const std::array<odds::HoldResult, 32>& Ranking() const noexcept { return ranking_; }
    const odds::ChartDecision& ChartDecision() const noexcept { return decision_; }
    const odds::Chart& CurrentChart() const noexcept { return *chart_; }

    // The draw key: draws (true), or in a lesson with a wrong hold refuses and raises the help
    // (false; Help() says how far). After a draw, LastOutcome() holds the result and the session's
    // statistics have counted it.
    bool Draw();
    enum Help Help() const noexcept { return help_; }
    // The hint: in practice, before the draw, the deciding chart line (the window shows its rule,
    // not the cards). The hand is recorded as hinted. False (nothing marked) in another mode or
    // once drawn.
    bool Hint();
    bool Hinted() const noexcept { return hinted_; }
    // The next deal (from Drawn; also allowed while holding, which abandons the deal uncounted).
    void Deal();
    // The next deal with these five cards in these positions (a drill); the draw takes the rest of
    // the deck as the table shuffled it.
    void DealGiven(const odds::FiveCards& cards);
    // What the draw-or-deal key did.
    enum class Step {
        Drawn,    // drew: LastOutcome() and LastRecord() are the draw's
        Refused,  // a lesson's wrong hold: nothing drawn, Help() raised
        Dealt,    // the seed's next deal
        Given,    // the cards `given` returned (a drill's hand)
        Replayed  // the hand waiting to be played again (ReplayNext)
    };
    // The draw-or-deal key, the one step the window takes on Enter, Space or the Draw button: while
    // holding it draws; once drawn it deals the replay waiting, else the cards `given` returns when
    // it is given and returns some, else the seed's next deal. `given` is asked only when a deal
    // is made, so a drill's hand is drawn only for a deal that takes it.
    Step Press(const std::function<std::optional<odds::FiveCards>()>& given = {});
    // Deals the five cards of a recorded hand again, in their places, instead of the next deal
    // (abandoning a deal not drawn, as Deal does). The deck is shuffled as for any deal and the
    // draw comes from the rest of it; the hand is graded as usual and recorded as a replay with
    // the seed and deal number of the hand it repeats. The deal after it is the one the seed would
    // have dealt anyway. A replay waiting is cleared: the one asked for last is played.
    void Replay(const HandRecord& original);
    // The hand waits for the hand on the table, never dropped: the next Press that deals deals it.
    void ReplayNext(const HandRecord& original) { replayNext_ = original; }
    bool ReplayWaiting() const noexcept { return replayNext_.has_value(); }
    // The current deal is a replay.
    bool Replaying() const noexcept { return replayed_.has_value(); }

    const Outcome& LastOutcome() const noexcept { return outcome_; }
    // The draw before the current deal: while holding the last draw, once drawn the one before it;
    // null when there is none.
    const Outcome* PreviousOutcome() const noexcept;
    // The last draw as the history keeps it.
    const HandRecord& LastRecord() const noexcept { return record_; }

    // This session's hands of the game dealt. The all-time figures are the history's
    // (History::AllTime).
    const Statistics& SessionStatistics() const { return session_.Of(GameName()); }
    // This session's hands of that game.
    const Statistics& SessionStatistics(const std::string& game) const { return session_.Of(game); }
    // The player's reset: the session starts counting again, in every game.
    void ClearStatistics() { session_.Clear(); }

private:
    struct Replayed {
        std::uint32_t seed = 0;
        std::int64_t deal = 0;
        std::array<TCard*, DeckSize> deck{};  // the deck as the shuffle left it
        std::vector<odds::Card> gameDeck;     // the same of another game's deck
    };
    // Starts dealing the current game from the seed: its first deal.
    void StartDealing();
    // The table's next deal (shuffled as the seed says), not yet judged.
    void NextDeal();
    // Throws unless the cards are five different cards of the deck.
    void CheckDeal(const odds::FiveCards& cards) const;
    // Deals these cards in their places from the top of the shuffled deck.
    void PutOnTop(const odds::FiveCards& cards);
    void Judge();

    QuietDisplay display_;
    TTable table_;
    GamePointer game_;
    std::optional<odds::GameDeck> deck_;  // another game's deck
    const odds::Chart* chart_;
    odds::Tier tier_;
    std::uint32_t seed_;
    std::int64_t run_;
    std::int64_t dealNumber_ = 1;
    Mode mode_;
    std::chrono::steady_clock::time_point shownAt_;
    std::int64_t decideMs_ = 0;
    Phase phase_ = Phase::Holding;
    odds::FiveCards dealt_{};
    unsigned held_ = 0;
    std::array<odds::HoldResult, 32> ranking_{};
    odds::ChartDecision decision_;
    enum Help help_ = Help::None;
    bool hinted_ = false;
    bool firstTried_ = false;
    HoldGrade firstGrade_;
    unsigned firstHold_ = 0;
    Outcome outcome_;
    Outcome before_;  // the draw before outcome_
    int draws_ = 0;
    HandRecord record_;
    std::optional<Replayed> replayed_;
    std::optional<HandRecord> replayNext_;
    GameStatistics session_;  // each game apart
};

}  // namespace trainer
