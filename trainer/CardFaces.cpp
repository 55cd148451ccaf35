#include "CardFaces.h"

namespace trainer {

const QPixmap& CardFaces::Face(odds::Card card)
{
    QPixmap& face = faces_[static_cast<std::size_t>(card)];
    if (face.isNull())
        face.load(QStringLiteral(":/cards/") + QString::fromLatin1(odds::ToTableCard(card).ImageFile));
    return face;
}

QList<QPixmap> CardFaces::Faces(const odds::FiveCards& hand)
{
    QList<QPixmap> faces;
    for (odds::Card card : hand)
        faces.append(Face(card));
    return faces;
}

}  // namespace trainer
