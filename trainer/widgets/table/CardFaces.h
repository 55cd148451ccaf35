#pragma once
// The card faces, drawn by the card table's own painting code at the size a widget shows them in
// device pixels, so they stay sharp at any scale; transparent at the rounded corners. Drawn when
// first shown and kept for the sizes in use: start-up draws no face it does not show.

#include "Cards.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <deque>

namespace trainer {

class CardFaces {
public:
    // The face at size (logical pixels) for a screen of pixel ratio ratio.
    QPixmap Face(odds::Card card, QSize size, qreal ratio);
    QList<QPixmap> Faces(const odds::FiveCards& hand, QSize size, qreal ratio);

private:
    // Faces of a few sizes are kept (the card row's, the feedback's small ones, one being resized
    // from); older sizes are dropped, so resizing the window does not gather faces.
    static constexpr std::size_t KeptSizes = 3;
    std::deque<QSize> sizes_;  // in device pixels, the latest used first
    QHash<quint64, QPixmap> faces_;
};

}  // namespace trainer
