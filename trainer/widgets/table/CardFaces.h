#pragma once
// The card faces, drawn by the card table's own painting code at the size a widget shows them in
// device pixels, so they stay sharp at any scale; transparent at the rounded corners. Drawn when
// first shown and kept for the sizes in use: start-up draws no face it does not show.

#include "Cards.h"
#include "Game.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <deque>
#include <memory>

namespace trainer {

class CardFaces {
    Q_DECLARE_TR_FUNCTIONS(trainer::CardFaces)
public:
    // The game whose wild cards (each deuce in deuces wild, the joker) the faces mark as wild;
    // null: this table, which has none.
    void SetGame(std::shared_ptr<const odds::Game> game);
    // The face at size (logical pixels) for a screen of pixel ratio ratio.
    QPixmap Face(odds::Card card, QSize size, qreal ratio);
    QList<QPixmap> Faces(const odds::FiveCards& hand, QSize size, qreal ratio);

private:
    // Faces of a few sizes are kept (the card row's, the feedback's small ones, one being resized
    // from); older sizes are dropped, so resizing the window does not gather faces.
    static constexpr std::size_t KeptSizes = 3;
    std::deque<QSize> sizes_;  // in device pixels, the latest used first
    QHash<quint64, QPixmap> faces_;
    std::shared_ptr<const odds::Game> game_;
};

}  // namespace trainer
