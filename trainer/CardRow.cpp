#include "CardRow.h"

#include "CardFaces.h"
#include "CardView.h"

#include <QHBoxLayout>

namespace trainer {

CardRow::CardRow(CardFaces& faces, QWidget* parent) : QWidget(parent), faces_(faces)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (int position = 1; position <= 5; ++position) {
        auto* card = new CardView(position, this);
        connect(card, &QAbstractButton::clicked, this, [this, position] { emit CardClicked(position); });
        cards_[static_cast<std::size_t>(position - 1)] = card;
        row->addWidget(card);
    }
    row->addStretch();
}

void CardRow::ShowHand(const odds::FiveCards& hand)
{
    for (std::size_t k = 0; k < 5; ++k)
        cards_[k]->SetFace(faces_.Face(hand[k]), QString::fromStdString(odds::CardName(hand[k])));
}

void CardRow::SetHeld(unsigned held)
{
    for (std::size_t k = 0; k < 5; ++k)
        cards_[k]->SetHeld(held >> k & 1u);
}

void CardRow::SetHinted(unsigned hinted)
{
    for (std::size_t k = 0; k < 5; ++k)
        cards_[k]->SetHinted(hinted >> k & 1u);
}

}  // namespace trainer
