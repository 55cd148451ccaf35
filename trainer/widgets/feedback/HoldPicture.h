#pragma once
// A small picture of a hand's five cards with some of them dimmed: which cards a hold keeps.

#include <QList>
#include <QPixmap>
#include <QWidget>

namespace trainer {

class HoldPicture : public QWidget {
    Q_OBJECT
public:
    explicit HoldPicture(QWidget* parent = nullptr);
    // faces: drawn at FaceSize() for this widget's pixel ratio.
    void SetHand(const QList<QPixmap>& faces, unsigned hold, const QString& description);
    QSize sizeHint() const override;
    static QSize FaceSize();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPixmap> faces_;
    unsigned hold_ = 0;
};

}  // namespace trainer
