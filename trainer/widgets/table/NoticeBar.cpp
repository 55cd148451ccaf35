#include "NoticeBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace trainer {

NoticeBar::NoticeBar(QWidget* parent) : QFrame(parent)
{
    hide();
}

void NoticeBar::Build()
{
    // Made at the first notice: most starts have none, and the style's icons cost start-up time.
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xce));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    auto* row = new QHBoxLayout(this);
    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);
    text_ = new QLabel(this);
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setAccessibleName(tr("Notice"));
    auto* close = new QToolButton(this);
    close->setAutoRaise(true);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    close->setToolTip(tr("Close"));
    close->setAccessibleName(tr("Close the notice"));
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    row->addWidget(icon);
    row->addWidget(text_, 1);
    row->addWidget(close, 0, Qt::AlignTop);
}

void NoticeBar::ShowNotice(const QString& text)
{
    if (!text_)
        Build();
    text_->setText(text);
    setVisible(!text.isEmpty());
}

QString NoticeBar::Text() const
{
    return text_ ? text_->text() : QString();
}

}  // namespace trainer
