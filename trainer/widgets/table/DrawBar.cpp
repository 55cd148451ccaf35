#include "DrawBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace trainer {

DrawBar::DrawBar(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    button_ = new QPushButton(tr("&Draw"), this);
    // No focus: Space and Enter always reach the window's draw action.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setMinimumWidth(120);
    button_->setAccessibleName(tr("Draw or next deal"));
    connect(button_, &QPushButton::clicked, this, &DrawBar::DrawClicked);
    prompt_ = new QLabel(this);
    prompt_->setWordWrap(true);
    prompt_->setAccessibleName(tr("Prompt"));
    row->addWidget(button_);
    row->addWidget(prompt_, 1);
}

void DrawBar::SetDrawn(bool drawn)
{
    button_->setText(drawn ? tr("&Next Deal") : tr("&Draw"));
}

void DrawBar::SetPrompt(const QString& text)
{
    prompt_->setText(text);
}

}  // namespace trainer
