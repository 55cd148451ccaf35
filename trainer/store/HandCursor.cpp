#include "HandCursor.h"

#include <QSqlError>
#include <QStringList>
#include <QVariant>

namespace trainer {

namespace {

std::optional<odds::FiveCards> ParseCards(const QString& text)
{
    const QStringList names = text.split(QLatin1Char(' '));
    if (names.size() != 5)
        return std::nullopt;
    odds::FiveCards cards{};
    for (int k = 0; k < 5; ++k) {
        const auto card = odds::ParseCard(names[k].toStdString());
        if (!card)
            return std::nullopt;
        cards[static_cast<std::size_t>(k)] = *card;
    }
    return cards;
}

}  // namespace

HandCursor::HandCursor(QSqlQuery query) : query_(std::move(query))
{
}

QString HandCursor::Columns(bool withRun)
{
    return QStringLiteral("time, mode, tier, seed, deal, dealt, hold, best_hold, drawn_hold, expected, best_expected, "
                          "divisor, line, rule, followed, final, payout, hinted, decide_ms, %1")
        .arg(withRun ? QStringLiteral("run") : QStringLiteral("0"));
}

bool HandCursor::Next(StoredHand* stored)
{
    if (!query_)
        return false;
    QSqlQuery& query = *query_;
    if (!query.next()) {
        if (query.lastError().type() != QSqlError::NoError)
            error_ = query.lastError().text();
        query_.reset();  // done: the statement no longer holds the database
        return false;
    }
    HandRecord& hand = stored->hand;
    stored->id = query.value(0).toLongLong();
    hand.timeMs = query.value(1).toLongLong();
    const auto mode = ParseMode(query.value(2).toString().toStdString());
    const auto tier = odds::ParseTier(query.value(3).toString().toStdString());
    hand.seed = static_cast<std::uint32_t>(query.value(4).toLongLong());
    hand.deal = query.value(5).toLongLong();
    const auto dealt = ParseCards(query.value(6).toString());
    hand.hold = query.value(7).toUInt();
    hand.bestHold = query.value(8).toUInt();
    hand.drawnHold = query.value(9).toUInt();
    hand.expected = query.value(10).toLongLong();
    hand.bestExpected = query.value(11).toLongLong();
    hand.divisor = query.value(12).toLongLong();
    hand.line = query.value(13).toInt();
    hand.rule = query.value(14).toString().toStdString();
    hand.followed = query.value(15).toInt() != 0;
    const auto final = ParseCards(query.value(16).toString());
    hand.payout = query.value(17).toInt();
    hand.hinted = query.value(18).toInt() != 0;
    hand.decideMs = query.value(19).toLongLong();
    hand.run = query.value(20).toLongLong();
    if (!mode || !tier || !dealt || !final || hand.divisor <= 0) {
        error_ = QStringLiteral("hand %1 of the history cannot be read").arg(stored->id);
        query_.reset();
        return false;
    }
    hand.mode = *mode;
    hand.tier = *tier;
    hand.dealt = *dealt;
    hand.final = *final;
    return true;
}

}  // namespace trainer
