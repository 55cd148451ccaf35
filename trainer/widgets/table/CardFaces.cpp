#include "CardFaces.h"

#include "CardArt.h"

#include <algorithm>
#include <cmath>

namespace trainer {

namespace {

quint64 Key(odds::Card card, QSize pixels)
{
    return static_cast<quint64>(card) | static_cast<quint64>(pixels.width()) << 8 |
           static_cast<quint64>(pixels.height()) << 32;
}

}  // namespace

QPixmap CardFaces::Face(odds::Card card, QSize size, qreal ratio)
{
    const QSize pixels(static_cast<int>(std::lround(size.width() * ratio)),
                       static_cast<int>(std::lround(size.height() * ratio)));
    if (pixels.isEmpty())
        return {};
    const auto used = std::find(sizes_.begin(), sizes_.end(), pixels);
    if (used != sizes_.end())
        sizes_.erase(used);
    sizes_.push_front(pixels);
    if (sizes_.size() > KeptSizes) {
        const QSize dropped = sizes_.back();
        sizes_.pop_back();
        faces_.removeIf([&](const auto& entry) { return entry.key() >> 8 == Key(0, dropped) >> 8; });
    }
    QPixmap& face = faces_[Key(card, pixels)];
    if (face.isNull()) {
        QImage image;
        if (card == odds::Joker) {
            image = DrawJokerFace(pixels);
        } else {
            const TCard table = odds::ToTableCard(card);
            image = DrawCardFace(SuitOf(table), table.Rank, pixels);
        }
        if (game_ && game_->IsWild(card))
            MarkWild(image, tr("WILD"), card == odds::Joker);
        face = QPixmap::fromImage(image);
    }
    face.setDevicePixelRatio(ratio);
    return face;
}

void CardFaces::SetGame(std::shared_ptr<const odds::Game> game)
{
    // The faces kept were marked for the game before.
    game_ = std::move(game);
    faces_.clear();
}

QList<QPixmap> CardFaces::Faces(const odds::FiveCards& hand, QSize size, qreal ratio)
{
    QList<QPixmap> faces;
    for (odds::Card card : hand)
        faces.append(Face(card, size, ratio));
    return faces;
}

}  // namespace trainer
