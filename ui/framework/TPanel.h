#pragma once
// A panel: a coloured box with bevels and a caption centred both ways, holding other controls.

#include "TControl.h"

#include <QString>

enum TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TControl {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut bevel);
    TBevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevelCut bevel);
    void SetBevelWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
    int bevelWidth_ = 1;
};
