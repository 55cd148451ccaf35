#pragma once
// A picture control. The picture is drawn opaque at its own size from the control's top-left
// corner, clipped by the control (and by its parent), or scaled to fill the control when Stretch
// is on. With AutoSize on, every picture put in gives the control its size, top-left staying.

#include "TControl.h"

#include <QImage>
#include <string>

class TImage : public TControl {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);

    // Replaces the picture by the one in the named file (kind by extension, name as passed,
    // relative to the current directory). Throws a member of the Exception family when it cannot,
    // and then leaves picture and size as they were.
    void LoadFromFile(const std::string& fileName);

    void SetAutoSize(bool autoSize);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AdjustBounds();

    QImage picture_;
    bool autoSize_ = false;
    bool stretch_ = false;
};
