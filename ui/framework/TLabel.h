#pragma once
// A line of text. With AutoSize on (the default) the label takes the size of its caption in its
// font, its left and top staying (its right edge staying when right-aligned); with AutoSize off
// the box keeps its size and the text stands at its top, aligned left, centred or right. The
// background is the label's colour (its parent's while ParentColor is on, as it is by default).

#include "TControl.h"

#include <QString>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TControl {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    void SetAutoSize(bool autoSize);
    void SetAlignment(TAlignment alignment);
    // Breaks the caption into lines at the label's width; AutoSize then sets the height only.
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);

    void FontChanged() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AdjustBounds();
    int TextFlags() const;

    QString caption_;
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    bool wordWrap_ = false;
};
