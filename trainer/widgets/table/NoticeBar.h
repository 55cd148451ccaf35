#pragma once
// A notice across the top of the window (a statistics file kept aside, a save that failed), shown
// whole however long: the text wraps, unlike a status bar message, which is cut at the window's
// edge. Closed by its button; hidden while there is nothing to say.

#include <QFrame>

class QLabel;

namespace trainer {

class NoticeBar : public QFrame {
    Q_OBJECT
public:
    explicit NoticeBar(QWidget* parent = nullptr);
    void ShowNotice(const QString& text);
    QString Text() const;

private:
    void Build();

    QLabel* text_ = nullptr;
};

}  // namespace trainer
