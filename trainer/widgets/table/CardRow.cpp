#include "CardRow.h"

#include "CardView.h"

#include <algorithm>

namespace trainer {

CardRow::CardRow(CardFaces& faces, QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (int position = 1; position <= 5; ++position) {
        auto* card = new CardView(position, faces, this);
        connect(card, &QAbstractButton::clicked, this, [this, position] { emit CardClicked(position); });
        cards_[static_cast<std::size_t>(position - 1)] = card;
    }
}

void CardRow::ShowHand(const odds::FiveCards& hand)
{
    for (std::size_t k = 0; k < 5; ++k)
        cards_[k]->SetCard(hand[k]);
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

QSize CardRow::sizeHint() const
{
    const QSize card = cards_[0]->sizeHint();
    return {5 * card.width() + 4 * Spacing, card.height()};
}

QSize CardRow::minimumSizeHint() const
{
    const QSize card = cards_[0]->minimumSizeHint();
    return {5 * card.width() + 4 * Spacing, card.height()};
}

int CardRow::heightForWidth(int width) const
{
    return CardView::HeightForWidth(CardView::SteppedWidth((width - 4 * Spacing) / 5));
}

void CardRow::resizeEvent(QResizeEvent*)
{
    // As wide as the row allows, unless its height is the narrower bound.
    int cardWidth = CardView::SteppedWidth((width() - 4 * Spacing) / 5);
    while (CardView::HeightForWidth(cardWidth) > height() && cardWidth > CardView::SteppedWidth(0))
        cardWidth = CardView::SteppedWidth(cardWidth - 1);
    const int cardHeight = CardView::HeightForWidth(cardWidth);
    for (int k = 0; k < 5; ++k)
        cards_[static_cast<std::size_t>(k)]->setGeometry(k * (cardWidth + Spacing), 0, cardWidth, cardHeight);
}

}  // namespace trainer
