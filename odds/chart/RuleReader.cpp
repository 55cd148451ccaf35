/*
 * Turns one line of the chart language into a Rule, or stops at the first thing wrong with it.
 * ParseRule builds a RuleReader, whose constructor splits the line into lower-case words, and Read
 * picks the kind of rule from the first words. Helper methods then consume words by moving at_,
 * the one cursor they share, so each must leave it on the next unread word. Errors are thrown as
 * Failure from any depth, and ParseRule turns them into a message and an empty result.
 */
#include "RuleReader.h"

#include "HandView.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <utility>

namespace odds {

RuleReader::RuleReader(std::string_view line, const ChartGame& game, bool allowPenalties)
    : game_(game), minPair_(game.minPair), allowPenalties_(allowPenalties)
{
    // Without a game behind the chart, lineNames_ stays empty, and that alone makes Read use the
    // fixed MadeHandNames instead of the game's own lines. The index in lineNames_ is the game's
    // line number, which ReadLineList stores as a bit, so no line may be skipped here.
    if (game.game)
        for (int line = 0; line < game.game->LineCount(); ++line) {
            std::string name = game.game->LineName(line);
            // Names get the same lower case as the words of the line. A comma becomes a space
            // because commas never reach words_, and the doubled space this can leave is allowed
            // for in MadeAt and NameWords.
            for (char& c : name)
                c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c == ',' ? ' ' : c;
            lineNames_.push_back(name);
        }
    std::string word;
    bool comma = false;
    // Commas are dropped as words but remembered for the word that follows. In "J, 10" the comma
    // ends "j", which is stored with false; the flag is then set, survives the space, and is
    // stored as true with "10".
    for (char c : line) {
        const bool separator = c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\v' || c == '\f';
        if (separator) {
            if (!word.empty()) {
                words_.push_back(std::move(word));
                commaBefore_.push_back(comma);
                comma = false;
            }
            // A moved-from string has an unspecified value, so it must be cleared before letters
            // are added again.
            word.clear();
            comma = comma || c == ',';
            continue;
        }
        word += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // The last word has no separator after it, so the loop leaves it unstored.
    if (!word.empty()) {
        words_.push_back(std::move(word));
        commaBefore_.push_back(comma);
    }
}

// The order of the branches matters, as several rules can start with the same word. Line names go
// before wild counts, so a paying line that begins like "four deuces" is read as the line. The
// number forms go before rank lists, because a digit may be a rank as well as a count.
Rule RuleReader::Read()
{
    Rule rule;
    if (Accept("discard")) {
        Expect("everything");
        ReadQualifiers(rule);
    } else if (!lineNames_.empty() && IsLineStart()) {
        rule.kind = Rule::Kind::Line;
        ReadLineList(rule);
        ReadQualifiers(rule);
    } else if (WildRuleHere()) {
        rule.kind = Rule::Kind::Wild;
        rule.size = ReadWildCount();
        // "no deuces" is a valid qualifier but as a rule would hold nothing, so a count of 0 is
        // refused here and not in ReadWildCount.
        if (rule.size == 0)
            throw Error("a rule of wild cards holds 1 or more");
        ReadQualifiers(rule);
    } else if (lineNames_.empty() && IsMadeStart()) {
        rule.kind = Rule::Kind::Made;
        ReadMadeList(rule);
    } else if (MadeAt(at_, "two pair")) {
        // A game that pays no two pair (deuces wild) still has a word for holding both pairs.
        rule.kind = Rule::Kind::Made;
        rule.made[0] = MadeHand::TwoPair;
        rule.madeCount = 1;
        at_ += 2;
        ReadQualifiers(rule);
    } else if (Accept("pair")) {
        rule.kind = Rule::Kind::Pair;
        rule.ranks = AllRankBits;
        if (Accept("of"))
            rule.ranks = ReadRankList(true);
        ReadQualifiers(rule);
    } else if ((Peek() == "high" || Peek() == "low") && Peek(1) == "pair") {
        rule.kind = Rule::Kind::Pair;
        // Low pairs are the complement of the high ranks within AllRankBits, so every rank belongs
        // to exactly one of the two for a given minPair_.
        rule.ranks = Next() == "high" ? HighRankBits(minPair_) : AllRankBits & ~HighRankBits(minPair_);
        Next();
        ReadQualifiers(rule);
    } else if (Number(Peek()) && Peek(1) == "to") {
        rule.size = *Number(Next());
        Next();
        // The article is optional: "4 to a flush" and "4 to flush" give the same rule.
        if (!Accept("a"))
            Accept("an");
        if (Accept("royal")) {
            Expect("flush");
            rule.kind = Rule::Kind::RoyalDraw;
        } else if (Accept("straight")) {
            // "straight" is already consumed, so the word after it decides: "flush" makes it a
            // straight flush draw, and anything else is left for ReadQualifiers.
            rule.kind = Accept("flush") ? Rule::Kind::StraightFlushDraw : Rule::Kind::StraightDraw;
        } else if (Accept("flush")) {
            rule.kind = Rule::Kind::FlushDraw;
        } else {
            Fail();
        }
        if (rule.size < 2 || rule.size > 4)
            throw Error(fmt::format("a draw holds 2 to 4 cards, not {}", rule.size));
        ReadQualifiers(rule);
    } else if (Number(Peek()) && (Peek(1) == "high" || Peek(1) == "lowest")) {
        rule.kind = Rule::Kind::HighCards;
        rule.size = *Number(Next());
        // "2 high cards" and "2 lowest high cards" differ only in this word. The order is part of
        // the rule's own wording here, while a pair rule takes it as the qualifier "lowest first".
        rule.lowest = Accept("lowest");
        Expect("high");
        if (!Accept("card"))
            Expect("cards");
        if (rule.size < 1 || rule.size > 4)
            throw Error(fmt::format("high cards are held 1 to 4 at a time, not {}", rule.size));
        ReadQualifiers(rule);
    } else if (RankHere(false)) {
        rule.kind = Rule::Kind::Ranks;
        ReadRankChoices(rule);
        // Two cards of one rank are never suited and fit no straight: suits and penalties say
        // nothing of such a list.
        if (rule.RepeatsRank() && QualifierHere() != Qualifier::None)
            throw Error("a rank list that repeats a rank takes no qualifiers");
        ReadQualifiers(rule);
    } else {
        Fail();
    }
    if (at_ < words_.size())
        Fail();
    // A line can be well formed and still describe no hand, which only shows once all qualifiers
    // are known, so this check comes last. The message writes the parsed rule back, not the user's
    // own text.
    if (!HandView::CanTake(rule, game_))
        throw Error(fmt::format("'{}' describes no cards of any deal", FormatRule(rule, game_)));
    return rule;
}

// Gives an empty view past the end, which equals no keyword, so callers can look several words
// ahead without checking the length.
std::string_view RuleReader::Peek(std::size_t ahead) const
{
    return at_ + ahead < words_.size() ? std::string_view(words_[at_ + ahead]) : std::string_view();
}

// The view points into words_, which does not change after the constructor, so it stays valid
// while later words are read.
std::string_view RuleReader::Next()
{
    if (at_ >= words_.size())
        Fail();
    return words_[at_++];
}

bool RuleReader::Accept(std::string_view word)
{
    if (Peek() != word || at_ >= words_.size())
        return false;
    ++at_;
    return true;
}

void RuleReader::Expect(std::string_view word)
{
    if (!Accept(word))
        Fail();
}

// Quotes the word at at_, or the last word when the line has run out. A caller that has already
// stepped past the bad word must step back first, as the "fitting" case in ReadQualifiers does.
void RuleReader::Fail() const
{
    if (at_ >= words_.size())
        throw Error(words_.empty()
                        ? "empty rule"
                        : fmt::format("the rule ends too soon after '{}'", ShownText(words_.back(), QuotedCharacters)));
    throw Error(fmt::format("unknown word '{}'", ShownText(words_[at_], QuotedCharacters)));
}

// Takes the words "zero" to "five" and single digits 0 to 9, so "10" is no number here. Zero is a
// value and not a miss: callers test the optional, not the number in it.
std::optional<int> RuleReader::Number(std::string_view word)
{
    static constexpr std::array<std::string_view, 6> Words{"zero", "one", "two", "three", "four", "five"};
    for (int n = 0; n <= 5; ++n)
        if (word == Words[static_cast<std::size_t>(n)])
            return n;
    if (word.size() == 1 && word[0] >= '0' && word[0] <= '9')
        return word[0] - '0';
    return std::nullopt;
}

std::optional<int> RuleReader::RankOf(std::string_view word, bool plural)
{
    // Ranks are indexes and not face values: the jack is 9, the queen 10 and the king 11. They
    // serve as bit positions in the rank sets.
    static constexpr std::array<std::pair<std::string_view, int>, 5> Names{
        {{"ace", Ace}, {"king", 11}, {"queen", 10}, {"jack", 9}, {"ten", Ten}}};
    for (const auto& [name, rank] : Names)
        if (word == name)
            return rank;
    if (word.size() <= 2)
        if (const auto rank = ParseRank(word))
            return rank;
    // One "s" is taken off and the rest tried as a singular, so "aces" is read as "ace". Passing
    // false stops the recursion from removing a second one.
    if (plural && word.size() >= 2 && word.back() == 's')
        return RankOf(word.substr(0, word.size() - 1), false);
    return std::nullopt;
}

// Looks ahead without moving at_. The words that follow decide whether "a" is an ace or an
// article, and whether a digit is a rank or a count.
std::optional<int> RuleReader::RankHere(bool plural) const
{
    if (Peek() == "a" && (Peek(1) == "flush" || Peek(1) == "straight" || Peek(1) == "pair"))
        return std::nullopt;
    if (Peek(1) == "or" && Peek(2) == "more")  // "K Q, 2 or more straight penalties"
        return std::nullopt;
    return RankOf(Peek(), plural);
}

// Collects ranks as bits until a word is not a rank, and leaves at_ there for the qualifiers.
// Jacks and queens give 1 << 9 | 1 << 10, that is 1536. A rank seen twice is refused, since a set
// could not show it.
unsigned RuleReader::ReadRankList(bool plural)
{
    unsigned ranks = 0;
    while (at_ < words_.size()) {
        if ((Peek() == "or" || Peek() == "and") && plural) {
            ++at_;
            continue;
        }
        const auto rank = RankHere(plural);
        if (!rank)
            break;
        if (ranks >> *rank & 1u)
            throw Error(fmt::format("rank {} is listed twice", RankName(*rank)));
        ranks |= 1u << *rank;
        ++at_;
    }
    if (ranks == 0)
        Fail();
    return ranks;
}

// Reads all ranks into one flat list first, because the size of a choice is known only from the
// one after the last "or". "J 10, Q 10 or K 10" gives six ranks with lastChoice at 4, so the size
// is 2 and the list splits into three pairs.
void RuleReader::ReadRankChoices(Rule& rule)
{
    std::vector<int> ranks;
    std::vector<bool> breakBefore;  // a comma or "or" before this rank
    std::size_t lastChoice = 0;     // where the choice after the last "or" starts
    bool anyOr = false, anyComma = false;
    while (true) {
        bool orHere = false;
        if (Peek() == "or" && !ranks.empty()) {
            ++at_;
            orHere = anyOr = true;
            lastChoice = ranks.size();
            // An "or" must lead to a rank, so the last choice has at least one and the size used
            // as a divisor below is never 0.
            if (!RankHere(false))
                Fail();
        }
        const auto rank = RankHere(false);
        if (!rank)
            break;
        const bool comma = !ranks.empty() && commaBefore_[at_];
        anyComma = anyComma || comma;
        breakBefore.push_back(orHere || comma);
        ranks.push_back(*rank);
        ++at_;
    }
    if (ranks.empty())
        Fail();
    const std::size_t size = ranks.size() - lastChoice;
    // A deck has four of each rank: the fifth ace is refused as such, before the list's length.
    std::array<int, RankCount> lastCounts{};
    // Checking the last choice is enough: the others must have its size, at most four, so none of
    // them can hold five of a rank.
    for (std::size_t k = lastChoice; k < ranks.size(); ++k)
        if (++lastCounts[static_cast<std::size_t>(ranks[k])] > 4)
            throw Error(fmt::format("no deal holds {} cards of rank {}: a deck has four",
                                    lastCounts[static_cast<std::size_t>(ranks[k])], RankName(ranks[k])));
    if (size > 4)
        throw Error("a rank list holds at most four ranks");
    // With an "or", each written break must fall on a multiple of size, and once any comma is used
    // each such multiple needs a break. "A K, Q or J" has size 1 but no break before K, so it
    // fails. Without "or" the whole list is one choice and its commas mean nothing.
    bool even = ranks.size() % size == 0;
    for (std::size_t i = 1; i < ranks.size() && anyOr; ++i) {
        const bool split = i % size == 0;
        if (breakBefore[i] ? !split : split && anyComma)
            even = false;
    }
    if (!even)
        throw Error(fmt::format("each choice of ranks lists as many ranks as the last ({}), with commas "
                                "between choices",
                                size));
    // Six choices fit: one in ranks and five in orRanks. Rule::counts has six places too, so this
    // limit also bounds the copy into it below.
    if (ranks.size() / size > rule.orRanks.size() + 1)
        throw Error(fmt::format("at most {} choices of ranks", rule.orRanks.size() + 1));
    // Each choice as its ranks and, where it repeats one ("A A A 2"), as the count of each rank.
    std::vector<unsigned> sets;
    std::vector<std::uint64_t> counts;
    bool repeats = false;
    for (std::size_t i = 0; i < ranks.size(); i += size) {
        unsigned set = 0;
        std::uint64_t count = 0;
        for (std::size_t k = i; k < i + size; ++k) {
            repeats = repeats || (set >> ranks[k] & 1u);
            set |= 1u << ranks[k];
            // Adding one to a rank's 3-bit field counts it; at most four cards are added, so a
            // field cannot carry into the next. "J J J Q" gives 3 << 27 plus 1 << 30.
            count += std::uint64_t{1} << RankCountShift(ranks[k]);
        }
        // Counts are compared, not sets: "A A 2" and "A 2 2" name the same ranks but are different
        // choices. The order within a choice does not matter, so "J 10 or 10 J" is refused.
        if (std::find(counts.begin(), counts.end(), count) != counts.end())
            throw Error("a choice of ranks is listed twice");
        sets.push_back(set);
        counts.push_back(count);
    }
    rule.ranks = sets.front();
    for (std::size_t i = 1; i < sets.size(); ++i)
        rule.orRanks[i - 1] = sets[i];
    // If one choice repeats a rank, counts are stored for all of them; otherwise they stay 0,
    // which is how RepeatsRank tells the two forms apart.
    if (repeats)
        std::copy(counts.begin(), counts.end(), rule.counts.begin());
    rule.size = static_cast<int>(size);
}

// Tests the wording only. A phrase for the wrong wild card still matches, so that ReadWildCount
// can say what is wrong instead of reporting an unknown word.
bool RuleReader::WildWordAt(std::size_t from) const
{
    const std::string_view first = Peek(from), second = Peek(from + 1);
    const bool deuces = second == "deuce" || second == "deuces";
    return ((first == "no" || Number(first)) && deuces) || ((first == "the" || first == "no") && second == "joker");
}

// Call only where WildWordAt holds at at_: the number is then known to be there when it is
// dereferenced. Both words are consumed before the checks.
int RuleReader::ReadWildCount()
{
    const std::string_view first = Next();
    const std::string_view second = Next();
    const bool joker = second == "joker";
    if (game_.wild != (joker ? WildCards::Joker : WildCards::Deuces))
        throw Error(fmt::format("'{} {}' is for a game with {} wild, and this one has {}", first, second,
                                joker ? "the joker" : "the deuces",
                                game_.wild == WildCards::None ? "no wild card" : "others"));
    const int count = first == "no" ? 0 : first == "the" ? 1 : *Number(first);
    if (count > (joker ? 1 : 4))
        throw Error(fmt::format("a deal has at most {} {}", joker ? 1 : 4, joker ? "joker" : "deuces"));
    // Only a count of 1 takes the singular, so "1 deuces", "2 deuce" and "no deuce" are refused.
    if (!joker && (count == 1) != (second == "deuce"))
        throw Error(fmt::format("'{} {}': 1 deuce, 2 deuces", first, second));
    return count;
}

bool RuleReader::IsLineStart() const
{
    for (const std::string& name : lineNames_)
        if (MadeAt(at_, name))
            return true;
    return false;
}

void RuleReader::ReadLineList(Rule& rule)
{
    while (at_ < words_.size()) {
        // A joining word is skipped only between two lines. Otherwise it stays unread, no name
        // matches, and ReadQualifiers reports it.
        if (rule.lines != 0 && (Peek() == "or" || Peek() == "and") && IsLineAt(at_ + 1)) {
            ++at_;
            continue;
        }
        // The longest name first: "four aces with a 2-4 kicker" before "four aces".
        int found = -1;
        std::size_t length = 0;
        for (std::size_t line = 0; line < lineNames_.size(); ++line) {
            const std::string& name = lineNames_[line];
            const std::size_t words = NameWords(name);
            if (MadeAt(at_, name) && words > length) {
                found = static_cast<int>(line);
                length = words;
            }
        }
        if (found < 0)
            return;  // qualifiers follow
        if (rule.lines >> found & 1u)
            throw Error(fmt::format("'{}' is listed twice", lineNames_[static_cast<std::size_t>(found)]));
        rule.lines |= 1u << found;
        at_ += length;
    }
}

bool RuleReader::IsLineAt(std::size_t from) const
{
    for (const std::string& name : lineNames_)
        if (MadeAt(from, name))
            return true;
    return false;
}

// Must count words just as MadeAt matches them, skipping empty pieces between doubled spaces,
// because ReadLineList moves at_ on by this number.
std::size_t RuleReader::NameWords(std::string_view name)
{
    std::size_t words = 0;
    for (std::size_t start = 0; start < name.size();) {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        words += end > start ? 1 : 0;
        start = end + 1;
    }
    return words;
}

bool RuleReader::IsMadeStart() const
{
    for (std::string_view name : MadeHandNames)
        if (MadeAt(at_, name))
            return true;
    return false;
}

// Compares whole words from the given place and moves nothing. The name need only match the start
// of what is left, so "straight" also matches at "straight flush"; callers that consume a name
// must therefore look for the longest.
bool RuleReader::MadeAt(std::size_t from, std::string_view name) const
{
    std::size_t i = from;
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find(' ', start);
        if (end == std::string_view::npos)
            end = name.size();
        if (end > start) {
            if (i >= words_.size() || words_[i] != name.substr(start, end - start))
                return false;
            ++i;
        }
        start = end + 1;
    }
    return true;
}

// Returns only at the end of the line, as no qualifiers may follow this list. The order written is
// kept in rule.made, because the first hand listed that fits is the one taken.
void RuleReader::ReadMadeList(Rule& rule)
{
    while (at_ < words_.size()) {
        if (rule.madeCount > 0 && (Accept("or") || Accept("and")))
            continue;
        // The longest name first: "straight flush" before "straight".
        int found = -1;
        std::size_t length = 0;
        for (int made = 0; made < MadeHandCount; ++made) {
            const std::string_view name = MadeHandNames[static_cast<std::size_t>(made)];
            const std::size_t words = static_cast<std::size_t>(std::count(name.begin(), name.end(), ' ') + 1);
            if (MadeAt(at_, name) && words > length) {
                found = made;
                length = words;
            }
        }
        // A known qualifier after the list gets a message that none is taken, instead of being
        // called an unknown word.
        if (found < 0 && rule.madeCount > 0 && QualifierHere() != Qualifier::None)
            throw Error(QualifiersTaken(rule.kind));
        if (found < 0)
            Fail();
        const auto made = static_cast<MadeHand>(found);
        // Besides catching a slip, refusing repeats keeps madeCount within MadeHandCount, the size
        // of the array.
        for (int i = 0; i < rule.madeCount; ++i)
            if (rule.made[static_cast<std::size_t>(i)] == made)
                throw Error(fmt::format("'{}' is listed twice", MadeHandNames[static_cast<std::size_t>(found)]));
        rule.made[static_cast<std::size_t>(rule.madeCount++)] = made;
        at_ += length;
    }
}

// Fields start at -1, so 0 counts as stated: "suited" after "unsuited" is refused as well as a
// plain repeat.
void RuleReader::Set(int& field, int value, std::string_view what)
{
    if (field >= 0)
        throw Error(fmt::format("{} is stated twice", what));
    field = value;
}

// Only looks ahead; ReadQualifiers consumes the words afterwards. Its branches rely on the words
// tested here being present, so a change to a pattern must be made in both places.
RuleReader::Qualifier RuleReader::QualifierHere() const
{
    const std::size_t w = Peek() == "with" ? 1 : 0;
    const std::string_view first = Peek(w), second = Peek(w + 1);
    if (first == "suited" || first == "unsuited")
        return Qualifier::Suited;
    if (first == "fitting")
        return Qualifier::Fits;
    if (first == "lowest" && second == "first")
        return Qualifier::Lowest;
    if (first == "fewest" && second == "straight" && Peek(w + 2) == "penalties")
        return Qualifier::Fewest;
    if (WildWordAt(w))
        return Qualifier::Wild;
    if (first == "no" || first == "a" || first == "an" || Number(first)) {
        // "2 or more straight penalties": a count of penalties, at least.
        const std::string_view what = Number(first) && second == "or" && Peek(w + 2) == "more" ? Peek(w + 3) : second;
        // The two differ when "or more" was found, and then only a penalty can follow: "2 or more
        // high cards" is no qualifier.
        if (what != second)
            return what == "flush"      ? Qualifier::FlushPenalty
                   : what == "straight" ? Qualifier::StraightPenalty
                   : what == "pair"     ? Qualifier::PairPenalty
                                        : Qualifier::None;
        if (second == "high")
            return Qualifier::High;
        if (second == "flush")
            return Qualifier::FlushPenalty;
        if (second == "straight")
            return Qualifier::StraightPenalty;
        if (second == "pair" && Peek(w + 2).starts_with("penalt"))
            return Qualifier::PairPenalty;
    }
    return Qualifier::None;
}

// Decides by kind alone, before any value is read. "lowest first" is for pairs only, since a high
// cards rule sets the same field from its own wording.
bool RuleReader::TakesQualifier(Rule::Kind kind, Qualifier qualifier)
{
    using K = Rule::Kind;
    const bool draw =
        kind == K::RoyalDraw || kind == K::StraightFlushDraw || kind == K::FlushDraw || kind == K::StraightDraw;
    switch (qualifier) {
    case Qualifier::Suited:
        return kind == K::Ranks || kind == K::HighCards;
    case Qualifier::Fits:
        return kind == K::StraightDraw || kind == K::StraightFlushDraw || kind == K::RoyalDraw;
    case Qualifier::High:
        return draw;
    case Qualifier::FlushPenalty:
    case Qualifier::StraightPenalty:
    case Qualifier::PairPenalty:
        return draw || kind == K::Ranks || kind == K::HighCards;
    case Qualifier::Lowest:
        return kind == K::Pair;
    case Qualifier::Fewest:
        return kind == K::StraightDraw || kind == K::StraightFlushDraw || kind == K::RoyalDraw;
    case Qualifier::Wild:
        return kind != K::Discard && kind != K::Wild;
    case Qualifier::None:
        break;
    }
    return false;
}

// Gives the message for a qualifier that TakesQualifier refused, so the two need to be changed
// together. A new kind without a case here would yield an empty message.
std::string RuleReader::QualifiersTaken(Rule::Kind kind)
{
    using K = Rule::Kind;
    switch (kind) {
    case K::Made:
        return "a made-hand rule takes no qualifiers";
    case K::Line:
        return "a made-hand rule takes only the count of wild cards";
    case K::Wild:
        return "a rule of wild cards takes no qualifiers";
    case K::Discard:
        return "'discard everything' takes no qualifiers";
    case K::Pair:
        return "a pair rule takes no qualifier but 'lowest first'";
    case K::StraightDraw:
    case K::StraightFlushDraw:
    case K::RoyalDraw:
        return "a straight, straight flush or royal flush draw takes 'fitting K straights', 'with H high cards' "
               "and the penalties only";
    case K::FlushDraw:
        return "a flush draw takes 'with H high cards' and the penalties only";
    case K::Ranks:
        return "a rank list takes 'suited', 'unsuited', the penalties and the count of wild cards only";
    case K::HighCards:
        return "a high cards rule takes 'suited', 'unsuited' and the penalties only";
    }
    return {};
}

// Runs to the end of the line or throws, so it must be the last step of a rule. Qualifiers may
// come in any order, each at most once.
void RuleReader::ReadQualifiers(Rule& rule)
{
    while (at_ < words_.size()) {
        const Qualifier qualifier = QualifierHere();
        if (qualifier == Qualifier::None)
            Fail();
        if (!TakesQualifier(rule.kind, qualifier))
            throw Error(QualifiersTaken(rule.kind));
        // QualifierHere has already looked past an optional "with"; dropping it here lets each
        // case begin at the qualifier's own first word.
        Accept("with");
        switch (qualifier) {
        case Qualifier::Suited:
            Set(rule.suited, Next() == "suited" ? 1 : 0, "suited or unsuited");
            break;
        case Qualifier::Lowest:
            at_ += 2;
            if (rule.lowest)
                throw Error("'lowest first' is stated twice");
            rule.lowest = true;
            break;
        case Qualifier::Fewest:
            at_ += 3;
            if (rule.fewest)
                throw Error("'fewest straight penalties' is stated twice");
            if (!allowPenalties_)
                throw Error("penalty qualifiers belong to the intermediate and expert tiers");
            rule.fewest = true;
            break;
        case Qualifier::Wild:
            Set(rule.wild, ReadWildCount(), "the wild cards");
            break;
        case Qualifier::Fits: {
            Next();
            const auto count = Number(Next());
            // In deuces wild a draw may fit none of the straights counted there (A-3-4-5).
            if (!count || *count < (game_.wild == WildCards::Deuces ? 0 : 1)) {
                // The count was consumed by Next, so step back for Fail to quote it and not the
                // word after.
                --at_;
                Fail();
            }
            if (!Accept("straight"))
                Expect("straights");
            Set(rule.fits, *count, "the straights fitted");
            break;
        }
        // Handles high cards and the three penalties, which all begin with a count or an article;
        // None has already been refused above.
        default:
            ReadCountedQualifier(rule);
        }
    }
}

void RuleReader::ReadCountedQualifier(Rule& rule)
{
    const std::string_view word = Next();
    // The last case may dereference because QualifierHere accepted this word only as "no", an
    // article or a number.
    const int count = word == "no" ? 0 : word == "a" || word == "an" ? 1 : *Number(word);
    const bool orMore = Peek() == "or" && Peek(1) == "more";
    if (orMore)
        at_ += 2;
    // High cards return before the tier check below, so they may be used where penalties may not.
    if (!orMore && Accept("high")) {
        if (!Accept("card"))
            Expect("cards");
        // The held cards include the high ones, so a draw of 3 cannot have 4 high cards.
        if (count > rule.size)
            throw Error(fmt::format("{} high cards among {} held", count, rule.size));
        Set(rule.high, count, "the high cards");
        return;
    }
    const bool flush = Accept("flush");
    const bool pair = !flush && Accept("pair");
    if (!flush && !pair && !Accept("straight"))
        Fail();
    if (!Accept("penalty"))
        Expect("penalties");
    // A pair penalty is there or not: a second discard of a held rank changes little that the
    // first has not.
    if (pair && count > 1)
        throw Error("a pair penalty is not counted: 'a pair penalty' or 'no pair penalty'");
    // Penalties are some discarded card, none, or at least a count of them: "2 flush penalties"
    // would say exactly two, which the language does not, so it is refused rather than read as
    // either.
    const std::string_view what = flush ? "flush" : "straight";
    if (count > 1 && !orMore)
        throw Error(fmt::format("a penalty qualifier says 'a', 'no' or 'N or more', not {}: 'a {} penalty', 'no {} "
                                "penalty' or '{} or more {} penalties'",
                                count, what, what, count, what));
    // "0 or more" would be true of every hand, and so state nothing.
    if (orMore && (count < 1 || count > MostPenalties))
        throw Error(fmt::format("penalties are counted from 1 to {} or more, not {} or more", MostPenalties, count));
    // Comes after the wording checks, so a malformed penalty is reported as such whatever the
    // tier.
    if (!allowPenalties_)
        throw Error("penalty qualifiers belong to the intermediate and expert tiers");
    // The stored value is a minimum, except that 0 means none: "a flush penalty" stores 1, "2 or
    // more straight penalties" stores 2. Each kind has its own field, so a rule may state one of
    // each.
    if (pair)
        Set(rule.pairPenalty, count, "the pair penalty");
    else
        Set(flush ? rule.flushPenalty : rule.straightPenalty, count,
            flush ? "the flush penalty" : "the straight penalty");
}

std::optional<Rule> ParseRule(std::string_view line, int minPair, bool allowPenalties, std::string& error)
{
    return ParseRule(line, ChartGame::ShortForm(minPair), allowPenalties, error);
}

std::optional<Rule> ParseRule(std::string_view line, const ChartGame& game, bool allowPenalties, std::string& error)
{
    // Only Failure becomes a message; other exceptions, such as running out of memory, pass to the
    // caller. On success error is left as it was, so test the returned optional and not the text.
    try {
        // The reader keeps a reference to game, which is valid because the reader is a temporary
        // that ends with this statement.
        return RuleReader(line, game, allowPenalties).Read();
    } catch (const RuleReader::Failure& failure) {
        error = failure.message;
        return std::nullopt;
    }
}

}  // namespace odds
