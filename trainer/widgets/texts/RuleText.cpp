#include "RuleText.h"

#include "Wording.h"

namespace trainer {

namespace {

// The ranks of a set, highest first ("Q J 10").
QStringList RankNames(unsigned ranks)
{
    QStringList names;
    for (int rank = odds::RankCount - 1; rank >= 0; --rank)
        if (ranks >> rank & 1u)
            names.append(QString::fromStdString(odds::RankName(rank)));
    return names;
}

// A choice of a list that repeats a rank, each rank as often as it counts, highest first ("A A A 2").
QStringList CountedRankNames(std::uint64_t counts)
{
    QStringList names;
    for (int rank = odds::RankCount - 1; rank >= 0; --rank)
        for (std::uint64_t n = counts >> odds::RankCountShift(rank) & 7u; n > 0; --n)
            names.append(QString::fromStdString(odds::RankName(rank)));
    return names;
}

}  // namespace

QString RuleText::Text(const odds::Rule& rule, const odds::ChartGame& game)
{
    return Body(rule, game) + Qualifiers(rule, game);
}

QString RuleText::Text(const odds::Rule& rule, int minPair)
{
    return Text(rule, odds::ChartGame::ShortForm(minPair));
}

QString RuleText::Choices(const QStringList& choices)
{
    if (choices.size() < 2)
        return choices.value(0);
    //: Between choices of ranks that are not the last ("A, K or Q").
    return choices.mid(0, choices.size() - 1).join(tr(", ", "choices")) +
           //: Before the last choice of ranks ("A, K or Q").
           tr(" or ") + choices.last();
}

QString RuleText::MadeHandName(odds::MadeHand hand)
{
    using odds::MadeHand;
    // The hand names of the chart language; a translation gives the game's own names.
    switch (hand) {
    case MadeHand::RoyalFlush:
        return tr("royal flush");
    case MadeHand::StraightFlush:
        return tr("straight flush");
    case MadeHand::FourOfAKind:
        return tr("four of a kind");
    case MadeHand::FullHouse:
        return tr("full house");
    case MadeHand::Flush:
        return tr("flush");
    case MadeHand::Straight:
        return tr("straight");
    case MadeHand::ThreeOfAKind:
        return tr("three of a kind");
    case MadeHand::TwoPair:
        break;
    }
    return tr("two pair");
}

QString RuleText::PairText(const odds::Rule& rule, int minPair)
{
    const unsigned high = odds::HighRankBits(minPair);
    QString text;
    if (rule.ranks == odds::AllRankBits)
        text = tr("pair");
    else if (minPair > 0 && rule.ranks == high)
        text = tr("high pair");
    else if (rule.ranks == (odds::AllRankBits & ~high))
        text = tr("low pair");
    else if (rule.ranks == 0)
        text = tr("pair of no rank");  // never read from a chart; a rule made in code may say it
    else
        //: %1: the ranks, "A, K or Q".
        text = tr("pair of %1").arg(Choices(RankNames(rule.ranks)));
    return rule.lowest ? text + tr(", lowest first") : text;
}

QString RuleText::RanksText(const odds::Rule& rule)
{
    // A list that repeats a rank keeps each choice as counts; its rank sets lose the repeats.
    const auto choice = [&rule](std::size_t i) {
        return rule.RepeatsRank() ? CountedRankNames(rule.counts[i])
                                  : RankNames(i == 0 ? rule.ranks : rule.orRanks[i - 1]);
    };
    QStringList choices{choice(0).join(QLatin1Char(' '))};
    for (std::size_t i = 0; i < rule.orRanks.size(); ++i)
        if (rule.orRanks[i] != 0)
            choices.append(choice(i + 1).join(QLatin1Char(' ')));
    return Choices(choices);
}

QString RuleText::WildText(const odds::ChartGame& game, int count)
{
    if (game.wild == odds::WildCards::Joker)
        return tr("the joker");
    return count == 1 ? tr("1 deuce") : tr("%1 deuces").arg(count);
}

QString RuleText::Body(const odds::Rule& rule, const odds::ChartGame& game)
{
    using Kind = odds::Rule::Kind;
    const QString size = QString::number(rule.size);
    switch (rule.kind) {
    case Kind::Discard:
        break;
    case Kind::Wild:
        return WildText(game, rule.size);
    case Kind::Line:
    case Kind::Made: {
        // The game's paying hands as the trainer names them everywhere else.
        QStringList names;
        if (rule.kind == Kind::Made)
            for (int i = 0; i < rule.madeCount; ++i)
                names.append(MadeHandName(rule.made[static_cast<std::size_t>(i)]));
        for (int line = 0; rule.kind == Kind::Line && game.game && line < game.game->LineCount(); ++line)
            if (rule.lines >> line & 1u)
                names.append(Wording::LineWords(*game.game, line));
        //: Between the made hands of one line ("flush, straight").
        return names.join(tr(", ", "made hands"));
    }
    case Kind::Pair:
        return PairText(rule, game.minPair);
    //: %1: how many cards are held.
    case Kind::RoyalDraw:
        return tr("%1 to a royal flush").arg(size);
    case Kind::StraightFlushDraw:
        return tr("%1 to a straight flush").arg(size);
    case Kind::FlushDraw:
        return tr("%1 to a flush").arg(size);
    case Kind::StraightDraw:
        return tr("%1 to a straight").arg(size);
    case Kind::Ranks:
    case Kind::HighCards: {
        QString text;
        if (rule.kind == Kind::Ranks)
            text = RanksText(rule);
        else if (rule.lowest)
            text = rule.size == 1 ? tr("1 lowest high card") : tr("%1 lowest high cards").arg(size);
        else
            text = rule.size == 1 ? tr("1 high card") : tr("%1 high cards").arg(size);
        if (rule.suited < 0)
            return text;
        //: %1: the cards held ("K J", "2 high cards").
        return rule.suited ? tr("%1 suited").arg(text) : tr("%1 unsuited").arg(text);
    }
    }
    return tr("discard everything");
}

QString RuleText::Qualifiers(const odds::Rule& rule, const odds::ChartGame& game)
{
    QString text;
    if (rule.fits >= 0)
        text += rule.fits == 1 ? tr(", fitting 1 straight") : tr(", fitting %1 straights").arg(rule.fits);
    if (rule.high >= 0)
        text += rule.high == 0   ? tr(", with no high cards")
                : rule.high == 1 ? tr(", with 1 high card")
                                 : tr(", with %1 high cards").arg(rule.high);
    // A count of penalties is at least that many discarded cards; 1 or more is "a".
    if (rule.flushPenalty >= 0)
        text += rule.flushPenalty > 1   ? tr(", %1 or more flush penalties").arg(rule.flushPenalty)
                : rule.flushPenalty > 0 ? tr(", a flush penalty")
                                        : tr(", no flush penalty");
    if (rule.straightPenalty >= 0)
        text += rule.straightPenalty > 1   ? tr(", %1 or more straight penalties").arg(rule.straightPenalty)
                : rule.straightPenalty > 0 ? tr(", a straight penalty")
                                           : tr(", no straight penalty");
    if (rule.pairPenalty >= 0)
        text += rule.pairPenalty > 0 ? tr(", a pair penalty") : tr(", no pair penalty");
    if (rule.fewest)
        text += tr(", fewest straight penalties");
    // The wild cards the deal has, last as the chart language puts them.
    if (rule.wild >= 0 && game.wild == odds::WildCards::Joker)
        text += rule.wild > 0 ? tr(", with the joker") : tr(", with no joker");
    else if (rule.wild >= 0)
        text += rule.wild == 0   ? tr(", with no deuces")
                : rule.wild == 1 ? tr(", with 1 deuce")
                                 : tr(", with %1 deuces").arg(rule.wild);
    return text;
}

}  // namespace trainer
