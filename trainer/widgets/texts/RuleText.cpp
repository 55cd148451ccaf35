#include "RuleText.h"

namespace trainer {

namespace {

constexpr unsigned AllRanks = (1u << odds::RankCount) - 1;

// The ranks of a set, highest first ("Q J 10").
QStringList RankNames(unsigned ranks)
{
    QStringList names;
    for (int rank = odds::RankCount - 1; rank >= 0; --rank)
        if (ranks >> rank & 1u)
            names.append(QString::fromStdString(odds::RankName(rank)));
    return names;
}

}  // namespace

QString RuleText::Text(const odds::Rule& rule, int minPair)
{
    return Body(rule, minPair) + Qualifiers(rule);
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

QString RuleText::Body(const odds::Rule& rule, int minPair)
{
    using Kind = odds::Rule::Kind;
    const QString size = QString::number(rule.size);
    switch (rule.kind) {
    case Kind::Discard:
        break;
    case Kind::Line:
    case Kind::Wild:
        // Words of games with other paying hands or wild cards: the trainer deals this table.
        return QString::fromStdString(odds::FormatRule(rule, minPair));
    case Kind::Made: {
        QStringList names;
        for (int i = 0; i < rule.madeCount; ++i)
            names.append(MadeHandName(rule.made[static_cast<std::size_t>(i)]));
        //: Between the made hands of one line ("flush, straight").
        return names.join(tr(", ", "made hands"));
    }
    case Kind::Pair: {
        const unsigned high = AllRanks & ~((1u << minPair) - 1);
        QString text;
        if (rule.ranks == AllRanks)
            text = tr("pair");
        else if (minPair > 0 && rule.ranks == high)
            text = tr("high pair");
        else if (minPair > 0 && rule.ranks == (AllRanks & ~high))
            text = tr("low pair");
        else
            //: %1: the ranks, "A, K or Q".
            text = tr("pair of %1").arg(Choices(RankNames(rule.ranks)));
        return rule.lowest ? text + tr(", lowest first") : text;
    }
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
        if (rule.kind == Kind::Ranks) {
            QStringList choices{RankNames(rule.ranks).join(QLatin1Char(' '))};
            for (unsigned more : rule.orRanks)
                if (more != 0)
                    choices.append(RankNames(more).join(QLatin1Char(' ')));
            text = Choices(choices);
        } else if (rule.lowest) {
            text = rule.size == 1 ? tr("1 lowest high card") : tr("%1 lowest high cards").arg(size);
        } else {
            text = rule.size == 1 ? tr("1 high card") : tr("%1 high cards").arg(size);
        }
        if (rule.suited < 0)
            return text;
        //: %1: the cards held ("K J", "2 high cards").
        return rule.suited ? tr("%1 suited").arg(text) : tr("%1 unsuited").arg(text);
    }
    }
    return tr("discard everything");
}

QString RuleText::Qualifiers(const odds::Rule& rule)
{
    QString text;
    if (rule.fits >= 0)
        text += rule.fits == 1 ? tr(", fitting 1 straight") : tr(", fitting %1 straights").arg(rule.fits);
    if (rule.high >= 0)
        text += rule.high == 0   ? tr(", with no high cards")
                : rule.high == 1 ? tr(", with 1 high card")
                                 : tr(", with %1 high cards").arg(rule.high);
    if (rule.flushPenalty >= 0)
        text += rule.flushPenalty ? tr(", a flush penalty") : tr(", no flush penalty");
    if (rule.straightPenalty >= 0)
        text += rule.straightPenalty ? tr(", a straight penalty") : tr(", no straight penalty");
    return text;
}

}  // namespace trainer
