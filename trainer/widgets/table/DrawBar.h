#pragma once
// The Draw button (Next Deal once drawn) and beside it the prompt: what to do now, a lesson's help,
// or in free play the hand's result.

#include <QWidget>

class QLabel;
class QPushButton;

namespace trainer {

class DrawBar : public QWidget {
    Q_OBJECT
public:
    explicit DrawBar(QWidget* parent = nullptr);
    // The button's caption: Draw while holding, Next Deal once drawn.
    void SetDrawn(bool drawn);
    void SetPrompt(const QString& text);

signals:
    void DrawClicked();

private:
    QPushButton* button_ = nullptr;
    QLabel* prompt_ = nullptr;
};

}  // namespace trainer
