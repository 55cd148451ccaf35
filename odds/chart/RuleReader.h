#pragma once
// The reader of one chart line: words in, a rule out, or a Failure with the one-line message.
// Only ParseRule (Rule.h) uses it; this header is the chart library's own.

#include "ChartGame.h"
#include "Rule.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odds {

class RuleReader {
public:
    RuleReader(std::string_view line, const ChartGame& game, bool allowPenalties);

    Rule Read();

    struct Failure {
        std::string message;
    };

private:
    static Failure Error(std::string message) { return Failure{std::move(message)}; }

    std::string_view Peek(std::size_t ahead = 0) const;
    std::string_view Next();
    bool Accept(std::string_view word);
    void Expect(std::string_view word);
    [[noreturn]] void Fail() const;

    static std::optional<int> Number(std::string_view word);

    static std::optional<int> RankOf(std::string_view word, bool plural);

    // A rank where a rank may stand: "a" before "flush" or "straight" is the article of a penalty
    // ("K Q, a straight penalty"), not the ace, and "2" before "or more" a count of penalties.
    std::optional<int> RankHere(bool plural) const;

    unsigned ReadRankList(bool plural);

    // "K Q J", or choices of the same size: "J 10, Q 10 or K 10", the last after "or". Without
    // commas the ranks before the last choice split into sets of its size, in order; where commas
    // are written they must fall between those sets ("A K, Q or J" is a slip, not four choices).
    void ReadRankChoices(Rule& rule);

    // "2 deuces", "1 deuce", "no deuces", "the joker", "no joker": how many wild cards.
    bool WildWordAt(std::size_t from) const;
    bool WildRuleHere() const { return WildWordAt(0); }
    int ReadWildCount();

    bool IsLineStart() const;

    void ReadLineList(Rule& rule);
    bool IsLineAt(std::size_t from) const;
    static std::size_t NameWords(std::string_view name);

    bool IsMadeStart() const;
    bool MadeAt(std::size_t from, std::string_view name) const;

    void ReadMadeList(Rule& rule);

    void Set(int& field, int value, std::string_view what);

    enum class Qualifier { None, Suited, Fits, High, FlushPenalty, StraightPenalty, PairPenalty, Lowest, Fewest, Wild };

    // The qualifier that starts at the next word, if any ("with" may come first).
    Qualifier QualifierHere() const;

    // Which qualifiers each rule takes, as the docs' table says.
    static bool TakesQualifier(Rule::Kind kind, Qualifier qualifier);

    static std::string QualifiersTaken(Rule::Kind kind);

    void ReadQualifiers(Rule& rule);

    // "with H high cards", "a flush penalty", "no straight penalty".
    void ReadCountedQualifier(Rule& rule);

    std::vector<std::string> words_;
    std::vector<bool> commaBefore_;  // a comma between this word and the one before
    std::size_t at_ = 0;
    const ChartGame& game_;
    std::vector<std::string> lineNames_;  // the game's paying hands, as rules name them
    int minPair_;
    bool allowPenalties_;
};

}  // namespace odds
