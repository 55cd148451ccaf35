#include "CardArt.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

const QColor Ink(0, 0, 0);
const QColor RedInk(204, 0, 0);
const QColor Paper(255, 255, 255);
const QColor TableGreen(0, 128, 0);  // the table under the rounded corners
const QColor Edge(70, 70, 70);
const QColor Gold(232, 184, 30);
const QColor Skin(252, 218, 178);
const QColor Cream(255, 248, 222);
const QColor Blue(36, 70, 170);

QColor SuitInk(CardSuit suit)
{
    return suit == CardSuit::Hearts || suit == CardSuit::Diamonds ? RedInk : Ink;
}

// Suit shapes are drawn in a unit box: height 1 from y -0.5 to 0.5, centred on x 0. Each suit is
// one or more closed parts that are filled one after the other (unions of curves are flattened
// by Qt, and overlapping parts of one colour leave no seam).
QPainterPath HeartPart()
{
    QPainterPath path;
    path.moveTo(0, 0.5);
    path.cubicTo(-0.12, 0.32, -0.5, 0.12, -0.5, -0.18);
    path.cubicTo(-0.5, -0.42, -0.33, -0.5, -0.24, -0.5);
    path.cubicTo(-0.1, -0.5, -0.02, -0.4, 0, -0.3);
    path.cubicTo(0.02, -0.4, 0.1, -0.5, 0.24, -0.5);
    path.cubicTo(0.33, -0.5, 0.5, -0.42, 0.5, -0.18);
    path.cubicTo(0.5, 0.12, 0.12, 0.32, 0, 0.5);
    path.closeSubpath();
    return path;
}

QPainterPath StemPart(qreal top, qreal footHalfWidth)
{
    QPainterPath path;
    path.moveTo(-0.045, top);
    path.cubicTo(-0.045, 0.3, -0.1, 0.44, -footHalfWidth, 0.5);
    path.lineTo(footHalfWidth, 0.5);
    path.cubicTo(0.1, 0.44, 0.045, 0.3, 0.045, top);
    path.closeSubpath();
    return path;
}

QPainterPath SpadeBody()
{
    // The heart turned point up and pressed into the upper three quarters.
    QTransform turn;
    turn.translate(0, -0.14);
    turn.scale(0.94, -0.72);
    return turn.map(HeartPart());
}

std::vector<QPainterPath> SuitParts(CardSuit suit)
{
    switch (suit) {
    case CardSuit::Hearts:
        return {HeartPart()};
    case CardSuit::Diamonds: {
        QPainterPath path;
        path.moveTo(0, -0.5);
        path.quadTo(0.17, -0.2, 0.39, 0);
        path.quadTo(0.17, 0.2, 0, 0.5);
        path.quadTo(-0.17, 0.2, -0.39, 0);
        path.quadTo(-0.17, -0.2, 0, -0.5);
        path.closeSubpath();
        return {path};
    }
    case CardSuit::Clubs: {
        std::vector<QPainterPath> parts;
        const qreal radius = 0.225;
        for (const QPointF centre : {QPointF(0, -0.275), QPointF(-0.255, 0.05), QPointF(0.255, 0.05)}) {
            QPainterPath leaf;
            leaf.addEllipse(centre, radius, radius);
            parts.push_back(leaf);
        }
        QPainterPath middle;
        middle.addEllipse(QPointF(0, -0.02), 0.13, 0.13);
        parts.push_back(middle);
        parts.push_back(StemPart(0.0, 0.22));
        return parts;
    }
    case CardSuit::Spades:
    default:
        return {SpadeBody(), StemPart(0.08, 0.24)};
    }
}

// Fills a suit of the given height centred on a point, turned upside down when asked.
void DrawSuit(QPainter& painter, CardSuit suit, QPointF centre, qreal height, bool turned, const QColor& colour)
{
    QTransform place;
    place.translate(centre.x(), centre.y());
    if (turned)
        place.rotate(180);
    place.scale(height, height);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (const QPainterPath& part : SuitParts(suit))
        painter.drawPath(place.map(part));
    painter.restore();
}

// Runs a drawing twice: as given for the upper half of a card, and turned about the card's centre
// for the lower half, as a printed card is.
template <typename Draw>
void DrawTwice(QPainter& painter, int width, int height, Draw draw)
{
    draw();
    painter.save();
    painter.translate(width, height);
    painter.rotate(180);
    draw();
    painter.restore();
}

QString RankText(int rank)
{
    switch (rank) {
    case 1:
        return QStringLiteral("A");
    case 11:
        return QStringLiteral("J");
    case 12:
        return QStringLiteral("Q");
    case 13:
        return QStringLiteral("K");
    default:
        return QString::number(rank);
    }
}

QFont BoldFont(qreal capHeight, bool condensed = false)
{
    QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // DejaVu's capitals are 0.729 of the em.
    font.setPixelSize(static_cast<int>(std::lround(capHeight / 0.729)));
    if (condensed)
        font.setStretch(QFont::Condensed);
    return font;
}

// Draws text with its capitals' top at top, centred on centreX.
void DrawCapitals(QPainter& painter, const QString& text, const QFont& font, qreal centreX, qreal top,
                  const QColor& colour, qreal spacing = 0)
{
    QFont spaced = font;
    if (spacing != 0)
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    const QFontMetricsF metrics(spaced);
    const qreal width = metrics.horizontalAdvance(text) - spacing;
    painter.save();
    painter.setFont(spaced);
    painter.setPen(colour);
    painter.drawText(QPointF(std::round(centreX - width / 2), std::round(top + metrics.capHeight())), text);
    painter.restore();
}

void DrawIndex(QPainter& painter, CardSuit suit, int rank)
{
    const QColor colour = SuitInk(suit);
    const QString text = RankText(rank);
    if (rank == 10)
        DrawCapitals(painter, text, BoldFont(13, true), 11.5, 5, colour, -1.5);
    else
        DrawCapitals(painter, text, BoldFont(13), 11.5, 5, colour);
    DrawSuit(painter, suit, QPointF(11.5, 27.5), 12, false, colour);
}

// Pip centres of the number cards, in columns and rows as on a standard deck. A pip marked
// Twice stands in the upper half and again, turned, in the lower half; the others stand once,
// upright.
struct Pip {
    qreal X;
    qreal Y;
    bool Twice;
};

std::vector<Pip> Pips(int rank)
{
    constexpr qreal left = 32, centre = 55, right = 78;
    constexpr qreal top = 33, middle = 85.5;
    constexpr qreal second = top + (middle - top) * 2 / 3;  // rows of four: top, second, and turned
    constexpr qreal high = (top + middle) / 2;
    switch (rank) {
    case 2:
        return {{centre, top, true}};
    case 3:
        return {{centre, top, true}, {centre, middle, false}};
    case 4:
        return {{left, top, true}, {right, top, true}};
    case 5:
        return {{left, top, true}, {right, top, true}, {centre, middle, false}};
    case 6:
        return {{left, top, true}, {right, top, true}, {left, middle, false}, {right, middle, false}};
    case 7:
        return {{left, top, true},
                {right, top, true},
                {left, middle, false},
                {right, middle, false},
                {centre, high, false}};
    case 8:
        return {
            {left, top, true}, {right, top, true}, {left, middle, false}, {right, middle, false}, {centre, high, true}};
    case 9:
        return {{left, top, true},
                {right, top, true},
                {left, second, true},
                {right, second, true},
                {centre, middle, false}};
    case 10:
        return {{left, top, true},
                {right, top, true},
                {left, second, true},
                {right, second, true},
                {centre, (top + second) / 2, true}};
    default:
        return {};
    }
}

void DrawPips(QPainter& painter, CardSuit suit, int rank)
{
    const QColor colour = SuitInk(suit);
    constexpr qreal pipHeight = 23;
    for (const Pip& pip : Pips(rank)) {
        if (!pip.Twice)
            DrawSuit(painter, suit, QPointF(pip.X, pip.Y), pipHeight, false, colour);
    }
    DrawTwice(painter, CardWidth, CardHeight, [&] {
        for (const Pip& pip : Pips(rank)) {
            if (pip.Twice)
                DrawSuit(painter, suit, QPointF(pip.X, pip.Y), pipHeight, false, colour);
        }
    });
}

// The large spade of the ace: a white zigzag band runs inside the black outline and a round
// emblem sits at its centre.
void DrawOrnateSpade(QPainter& painter, QPointF centre, qreal height)
{
    DrawSuit(painter, CardSuit::Spades, centre, height, false, Ink);

    // The band follows the body's outline, pulled towards a point in the body's middle.
    QTransform place;
    place.translate(centre.x(), centre.y());
    place.scale(height, height);
    const QPolygonF outline = place.map(SpadeBody()).toFillPolygon();
    const QPointF bodyCentre = place.map(QPointF(0, -0.12));
    const auto along = [&](qreal t) {  // point at fraction t of the outline's length
        qreal total = 0;
        for (int i = 1; i < outline.size(); ++i)
            total += QLineF(outline[i - 1], outline[i]).length();
        qreal wanted = t * total;
        for (int i = 1; i < outline.size(); ++i) {
            const QLineF segment(outline[i - 1], outline[i]);
            if (wanted <= segment.length())
                return segment.pointAt(segment.length() > 0 ? wanted / segment.length() : 0);
            wanted -= segment.length();
        }
        return outline.back();
    };
    constexpr int teeth = 36;
    QPolygonF zigzag;
    for (int i = 0; i <= 2 * teeth; ++i) {
        const QPointF onOutline = along(static_cast<qreal>(i) / (2 * teeth));
        const qreal pull = i % 2 == 0 ? 0.80 : 0.88;
        zigzag << bodyCentre + (onOutline - bodyCentre) * pull;
    }
    painter.save();
    painter.setPen(QPen(Paper, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(zigzag);

    // The emblem: a white disc with a black ring and a small spade.
    const QPointF emblem = place.map(QPointF(0, -0.1));
    const qreal radius = height * 0.12;
    painter.setBrush(Paper);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(emblem, radius, radius);
    painter.setPen(QPen(Ink, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(emblem, radius - 2.2, radius - 2.2);
    painter.restore();
    DrawSuit(painter, CardSuit::Spades, emblem, radius * 1.1, false, Ink);
}

// Court cards: a framed, double-ended figure in robe and headdress, as on a printed deck.
void DrawCourtHalf(QPainter& painter, CardSuit suit, int rank)
{
    const QColor suitInk = SuitInk(suit);
    const QColor robe = suit == CardSuit::Hearts || suit == CardSuit::Diamonds ? QColor(196, 24, 24) : Blue;
    const QColor trim = Gold;
    const QColor outline = Ink;
    painter.save();
    painter.translate(55, 85.5);  // the card's centre; the figure's upper half lies above it
    const QPen line(outline, 1.0);

    // Robe and shoulders.
    QPainterPath robePath;
    robePath.moveTo(-33, 0);
    robePath.lineTo(-33, -26);
    robePath.cubicTo(-33, -35, -24, -40, -12, -42);
    robePath.lineTo(12, -42);
    robePath.cubicTo(24, -40, 33, -35, 33, -26);
    robePath.lineTo(33, 0);
    robePath.closeSubpath();
    painter.setPen(line);
    painter.setBrush(robe);
    painter.drawPath(robePath);

    // A gold band down the front with small suit marks, and gold at the shoulders.
    painter.setBrush(trim);
    painter.drawRect(QRectF(-6, -40, 12, 40));
    for (const qreal y : {-30.0, -18.0, -6.0})
        DrawSuit(painter, suit, QPointF(0, y), 7, false, suitInk == Ink ? Ink : RedInk);
    painter.setPen(QPen(trim, 2));
    painter.drawLine(QPointF(-30, -30), QPointF(-14, -39));
    painter.drawLine(QPointF(30, -30), QPointF(14, -39));

    // What the figure holds: a sceptre (king), a flower (queen), a halberd (jack).
    painter.setPen(line);
    if (rank == 13) {
        painter.setPen(QPen(outline, 3.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(22, -6), QPointF(22, -58));
        painter.setPen(QPen(trim, 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(22, -6), QPointF(22, -58));
        painter.setPen(line);
        painter.setBrush(trim);
        painter.drawEllipse(QPointF(22, -61), 3.2, 3.2);
    } else if (rank == 12) {
        painter.setPen(QPen(QColor(0, 110, 0), 1.4));
        painter.drawLine(QPointF(-20, -12), QPointF(-22, -52));
        painter.setPen(line);
        painter.setBrush(QColor(214, 40, 40));
        for (int petal = 0; petal < 5; ++petal) {
            const qreal angle = petal * 2 * std::numbers::pi / 5;
            painter.drawEllipse(QPointF(-22 + 3.2 * std::sin(angle), -55 - 3.2 * std::cos(angle)), 2.4, 2.4);
        }
        painter.setBrush(trim);
        painter.drawEllipse(QPointF(-22, -55), 1.8, 1.8);
    } else {
        painter.setPen(QPen(QColor(120, 72, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(23, -4), QPointF(23, -66));
        painter.setPen(line);
        painter.setBrush(QColor(200, 200, 210));
        QPainterPath blade;
        blade.moveTo(23, -62);
        blade.quadTo(31, -60, 31, -50);
        blade.quadTo(27, -54, 23, -54);
        blade.closeSubpath();
        painter.drawPath(blade);
    }

    // The head and headdress stand a little larger than the body, so the figure reads at the
    // card's real size.
    painter.save();
    painter.translate(0, -38);
    painter.scale(1.12, 1.12);
    painter.translate(0, 42);

    // Hair behind the head.
    painter.setPen(line);
    if (rank == 12) {
        painter.setBrush(QColor(150, 90, 30));
        painter.drawEllipse(QPointF(-9, -53), 4.5, 10);
        painter.drawEllipse(QPointF(9, -53), 4.5, 10);
    } else if (rank == 11) {
        painter.setBrush(QColor(150, 90, 30));
        painter.drawEllipse(QPointF(-8, -57), 3.5, 6);
        painter.drawEllipse(QPointF(8, -57), 3.5, 6);
    }

    // Collar, neck and head.
    painter.setBrush(Paper);
    painter.drawEllipse(QPointF(0, -42), 13, 4);
    painter.setBrush(Skin);
    painter.drawEllipse(QPointF(0, -55.5), 8.5, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(outline);
    painter.drawEllipse(QPointF(-3.3, -57), 1.1, 1.1);
    painter.drawEllipse(QPointF(3.3, -57), 1.1, 1.1);
    painter.setPen(QPen(QColor(180, 40, 40), 1.1));
    painter.drawLine(QPointF(-2, -50.5), QPointF(2, -50.5));

    painter.setPen(line);
    if (rank == 13) {
        // The king's beard and his pointed crown.
        painter.setBrush(QColor(170, 170, 170));
        QPainterPath beard;
        beard.moveTo(-8.5, -53);
        beard.cubicTo(-8, -43, -3, -40, 0, -39);
        beard.cubicTo(3, -40, 8, -43, 8.5, -53);
        beard.cubicTo(4, -49, -4, -49, -8.5, -53);
        beard.closeSubpath();
        painter.drawPath(beard);
        QPolygonF crown;
        crown << QPointF(-9, -63) << QPointF(-10, -74) << QPointF(-5, -68) << QPointF(0, -75.5) << QPointF(5, -68)
              << QPointF(10, -74) << QPointF(9, -63);
        painter.setBrush(trim);
        painter.drawPolygon(crown);
        painter.setBrush(RedInk);
        painter.drawEllipse(QPointF(0, -66), 1.6, 1.6);
    } else if (rank == 12) {
        // The queen's rounded crown with jewels.
        QPainterPath crown;
        crown.moveTo(-8, -63);
        crown.lineTo(-8, -68);
        crown.quadTo(-6, -73, -4, -68);
        crown.quadTo(0, -76, 4, -68);
        crown.quadTo(6, -73, 8, -68);
        crown.lineTo(8, -63);
        crown.closeSubpath();
        painter.setBrush(trim);
        painter.drawPath(crown);
        painter.setBrush(Blue);
        painter.drawEllipse(QPointF(0, -66), 1.5, 1.5);
    } else {
        // The jack's cap with a feather.
        QPainterPath cap;
        cap.moveTo(-11, -61);
        cap.cubicTo(-11, -72, 11, -72, 11, -61);
        cap.closeSubpath();
        painter.setBrush(robe);
        painter.drawPath(cap);
        painter.setBrush(trim);
        painter.drawRect(QRectF(-11, -63, 22, 3));
        QPainterPath feather;
        feather.moveTo(-9, -64);
        feather.cubicTo(-15, -66, -17, -71, -14, -75);
        feather.cubicTo(-11, -71, -8, -68, -9, -64);
        feather.closeSubpath();
        painter.setBrush(QColor(30, 130, 60));
        painter.drawPath(feather);
    }

    painter.restore();

    // The suit in the frame's corner beside the head.
    DrawSuit(painter, suit, QPointF(-25, -66.5), 11, false, suitInk);
    painter.restore();
}

void DrawCourt(QPainter& painter, CardSuit suit, int rank)
{
    const QRectF frame(21.5, 9.5, 67, 152);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Cream);
    painter.drawRect(frame);
    painter.setClipRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    DrawTwice(painter, CardWidth, CardHeight, [&] { DrawCourtHalf(painter, suit, rank); });
    painter.setClipping(false);
    // The line where the two halves meet, and the frame.
    painter.setPen(QPen(Ink, 1));
    painter.drawLine(QPointF(21.5, 85.5), QPointF(88.5, 85.5));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(SuitInk(suit), 1));
    painter.drawRect(frame);
    painter.setPen(QPen(Gold, 1));
    painter.drawRect(frame.adjusted(2, 2, -2, -2));
    painter.restore();
}

// Lays the card's own 110 x 171 units over an image of any size.
void FitCard(QPainter& painter, const QImage& image)
{
    if (image.size() != QSize(CardWidth, CardHeight))
        painter.scale(static_cast<qreal>(image.width()) / CardWidth, static_cast<qreal>(image.height()) / CardHeight);
}

QImage BlankCard(bool outlined, QSize size, const QColor& under)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (!outlined) {
        image.fill(Paper);
        return image;
    }
    image.fill(under);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    FitCard(painter, image);
    painter.setPen(QPen(Edge, 1));
    painter.setBrush(Paper);
    painter.drawRoundedRect(QRectF(0.5, 0.5, CardWidth - 1, CardHeight - 1), 6, 6);
    return image;
}

QImage DrawFace(CardSuit suit, int rank, bool outlined, QSize size = {CardWidth, CardHeight},
                const QColor& under = TableGreen)
{
    QImage image = BlankCard(outlined, size, under);
    QPainter painter(&image);
    FitCard(painter, image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawTwice(painter, CardWidth, CardHeight, [&] { DrawIndex(painter, suit, rank); });
    if (rank == 1) {
        if (suit == CardSuit::Spades)
            DrawOrnateSpade(painter, QPointF(55, 85.5), 74);
        else
            DrawSuit(painter, suit, QPointF(55, 85.5), 52, false, SuitInk(suit));
    } else if (rank <= 10) {
        DrawPips(painter, suit, rank);
    } else {
        DrawCourt(painter, suit, rank);
    }
    return image;
}

}  // namespace

QImage DrawCardFace(CardSuit suit, int rank)
{
    return DrawFace(suit, rank, true);
}

QImage DrawCardFace(CardSuit suit, int rank, QSize size)
{
    return DrawFace(suit, rank, true, size, Qt::transparent);
}

QImage DrawJokerFace(QSize size)
{
    QImage image = BlankCard(true, size, Qt::transparent);
    QPainter painter(&image);
    FitCard(painter, image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The corners: the word read downwards, one capital under another, as on a printed joker.
    DrawTwice(painter, CardWidth, CardHeight, [&] {
        const QString word = QStringLiteral("JOKER");
        for (int k = 0; k < word.size(); ++k)
            DrawCapitals(painter, word.mid(k, 1), BoldFont(9, true), 10, 6 + 11.5 * k, RedInk);
    });
    // A jester's cap: three points, red, blue and red, each with a gold bell, over a gold band.
    const QPointF tips[] = {{28, 52}, {55, 38}, {82, 52}};
    const QColor colours[] = {RedInk, Blue, RedInk};
    for (int k = 0; k < 3; ++k) {
        QPainterPath point;
        point.moveTo(34 + 14 * k, 104);
        point.quadTo(QPointF(tips[k].x() + (k - 1) * -4, 80), tips[k]);
        point.quadTo(QPointF(48 + 7 * k, 84), QPointF(48 + 14 * k, 104));
        point.closeSubpath();
        painter.setPen(QPen(Ink, 1.2));
        painter.setBrush(colours[k]);
        painter.drawPath(point);
        painter.setBrush(Gold);
        painter.drawEllipse(tips[k], 5, 5);
    }
    painter.setBrush(Gold);
    painter.drawRoundedRect(QRectF(30, 102, 50, 10), 3, 3);
    // The face under the cap.
    painter.setBrush(Skin);
    painter.drawEllipse(QPointF(55, 122), 14, 11);
    painter.setBrush(Ink);
    painter.drawEllipse(QPointF(50, 119), 1.6, 1.6);
    painter.drawEllipse(QPointF(60, 119), 1.6, 1.6);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(48, 118, 14, 10), 200 * 16, 140 * 16);
    return image;
}

void MarkWild(QImage& face, const QString& text, bool joker)
{
    QPainter painter(&face);
    FitCard(painter, face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(Edge, 1));
    painter.setBrush(Gold);
    // Between the corner indices, clear of both: on a deuce across the middle, which its two pips
    // leave empty, and on the joker under the face below its cap.
    const qreal top = joker ? CardHeight - 34 : (CardHeight - 18) / 2.0;
    painter.drawRoundedRect(QRectF(22, top, CardWidth - 44, 18), 4, 4);
    DrawCapitals(painter, text, BoldFont(10), CardWidth / 2.0, top + 4, Ink);
}

QImage DrawAceOfSpadesPicture()
{
    return DrawFace(CardSuit::Spades, 1, false);
}

ButtonLook ChangeButtonLook()
{
    return {QColor(255, 0, 0), QColor(239, 79, 77), QColor(150, 0, 0), QStringLiteral("CHANGE"), 14};
}

ButtonLook NewDealButtonLook()
{
    // Blue, so it stands apart from the red draw button and the green table; two words need
    // slightly smaller letters to keep clear of the edges.
    return {QColor(0, 84, 200), QColor(86, 150, 240), QColor(0, 40, 110), QStringLiteral("NEW DEAL"), 12};
}

QImage DrawButton(const ButtonLook& look)
{
    QImage image(ButtonWidth, ButtonHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(look.Face);
    QPainter painter(&image);
    // The edge is two whole pixels wide; where the light and dark edges meet at the top-right and
    // bottom-left corners, the corner is split along the diagonal as on a raised button.
    for (int i = 0; i < 2; ++i) {
        painter.fillRect(QRect(0, i, ButtonWidth - i, 1), look.Light);
        painter.fillRect(QRect(i, 0, 1, ButtonHeight - i), look.Light);
        painter.fillRect(QRect(i + 1, ButtonHeight - 1 - i, ButtonWidth - i - 1, 1), look.Dark);
        painter.fillRect(QRect(ButtonWidth - 1 - i, i + 1, 1, ButtonHeight - i - 1), look.Dark);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = BoldFont(look.CapHeight);
    const QFontMetricsF metrics(font);
    const qreal top = (ButtonHeight - metrics.capHeight()) / 2;
    DrawCapitals(painter, look.Text, font, ButtonWidth / 2.0, std::round(top), QColor(255, 255, 255));
    return image;
}

QImage DrawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // At 32 pixels the field is 26 wide with three clear columns at each side; larger icons keep
    // those proportions.
    const int margin = static_cast<int>(std::lround(3.0 * size / 32.0));
    QPainter painter(&image);
    painter.fillRect(QRect(margin, 0, size - 2 * margin, size), Paper);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal spadeHeight = size * 0.74;
    DrawSuit(painter, CardSuit::Spades, QPointF(size / 2.0, size / 2.0), spadeHeight, false, Ink);
    return image;
}
