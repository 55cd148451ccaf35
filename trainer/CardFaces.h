#pragma once
// The game's card faces, loaded when first shown: start-up reads no picture it does not show.

#include "Cards.h"

#include <QList>
#include <QPixmap>

#include <array>

namespace trainer {

class CardFaces {
public:
    const QPixmap& Face(odds::Card card);
    QList<QPixmap> Faces(const odds::FiveCards& hand);

private:
    std::array<QPixmap, 52> faces_;
};

}  // namespace trainer
