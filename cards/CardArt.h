#pragma once
// The drawings of the card table: suits, card faces, the main-button pictures, the version
// dialog's ace of spades and the application icon. Everything is drawn from vector shapes at its
// final size, so nothing is blurred by scaling.

#include "StandardDeck.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

constexpr int CardWidth = 110;
constexpr int CardHeight = 171;
constexpr int ButtonWidth = 123;
constexpr int ButtonHeight = 63;

// One card face, 110 x 171, on the table's green; rank 1 is the ace, 11 to 13 jack, queen and king.
QImage DrawCardFace(CardSuit suit, int rank);
// The same face drawn at any size (the drawing is stretched to fill it), transparent outside its
// rounded outline, so a window's own background shows at the corners.
QImage DrawCardFace(CardSuit suit, int rank, QSize size);

// The joker of a 53-card deck at any size, drawn as the other faces are: "JOKER" down both
// corners and a jester's cap with bells in the middle, transparent outside its rounded outline.
QImage DrawJokerFace(QSize size);
// Marks a face as a wild card, a deuce or the joker: a gold band with `text` ("WILD") on it, where
// it hides none of the face.
void MarkWild(QImage& face, const QString& text, bool joker);

// The ace of spades of the version dialog: the deck's ace without the card's outline.
QImage DrawAceOfSpadesPicture();

struct ButtonLook {
    QColor Face;
    QColor Light;  // the two-pixel edge along top and left
    QColor Dark;   // the two-pixel edge along bottom and right
    QString Text;
    qreal CapHeight;  // height of the white capitals in pixels
};
ButtonLook ChangeButtonLook();
ButtonLook NewDealButtonLook();
QImage DrawButton(const ButtonLook& look);

// A black spade on a white upright field, transparent at both sides; size x size pixels.
QImage DrawIcon(int size);
