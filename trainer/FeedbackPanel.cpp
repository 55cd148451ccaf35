#include "FeedbackPanel.h"

#include "CardFaces.h"
#include "HoldPicture.h"
#include "Wording.h"

#include <QGridLayout>
#include <QLabel>

namespace trainer {

FeedbackPanel::FeedbackPanel(CardFaces& faces, QWidget* parent) : QGroupBox(tr("Feedback"), parent), faces_(faces)
{
    auto* grid = new QGridLayout(this);
    verdict_ = new QLabel(this);
    QFont big = verdict_->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    verdict_->setFont(big);
    verdict_->setAccessibleName(tr("Verdict"));
    grid->addWidget(verdict_, 0, 0, 1, 3);
    yourPicture_ = new HoldPicture(this);
    bestPicture_ = new HoldPicture(this);
    yourValue_ = AddRow(grid, 1, tr("Your hold"), yourPicture_);
    bestValue_ = AddRow(grid, 2, tr("Best hold"), bestPicture_);
    difference_ = AddRow(grid, 3, tr("Difference"), nullptr);
    chartLine_ = AddRow(grid, 4, tr("Chart"), nullptr);
    finalHand_ = AddRow(grid, 5, tr("Final hand"), nullptr);
    grid->setColumnStretch(2, 1);
}

QLabel* FeedbackPanel::AddRow(QGridLayout* grid, int row, const QString& caption, QWidget* picture)
{
    auto* label = new QLabel(caption, this);
    grid->addWidget(label, row, 0);
    if (picture)
        grid->addWidget(picture, row, 1);
    auto* value = new QLabel(this);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAccessibleName(caption);
    label->setBuddy(value);
    grid->addWidget(value, row, picture ? 2 : 1, 1, picture ? 1 : 2);
    return value;
}

void FeedbackPanel::Clear()
{
    verdict_->clear();
    for (QLabel* label : {yourValue_, bestValue_, difference_, chartLine_, finalHand_})
        label->clear();
    yourPicture_->SetHand({}, 0, {});
    bestPicture_->SetHand({}, 0, {});
}

QString FeedbackPanel::ChartVerdict(const Outcome& outcome)
{
    if (!outcome.followedChart)
        return tr("you did not follow it");
    // Worth exactly as much as the chart's hold: following it, by another hold.
    return outcome.grade.hold == outcome.chart.hold ? tr("you followed it") : tr("another hold worth the same");
}

void FeedbackPanel::ShowOutcome(const Outcome& outcome, const odds::Chart& chart, odds::Tier tier)
{
    const HoldGrade& grade = outcome.grade;
    // A palette, not a style sheet: a style sheet re-polishes the label, too slow for one frame.
    QPalette palette = verdict_->palette();
    palette.setColor(QPalette::WindowText, grade.right ? QColor(0x1b, 0x7a, 0x32) : QColor(0xc0, 0x26, 0x2d));
    verdict_->setPalette(palette);
    verdict_->setText(grade.right ? tr("Right: the best hold.") : tr("Mistake: hold %1 of 32.").arg(grade.place));
    const QList<QPixmap> dealtFaces = faces_.Faces(outcome.dealt, HoldPicture::FaceSize(), devicePixelRatioF());
    const QString yourText = Wording::HoldText(outcome.dealt, grade.hold);
    const QString bestText = Wording::HoldText(outcome.dealt, grade.best);
    yourPicture_->SetHand(dealtFaces, grade.hold, yourText);
    bestPicture_->SetHand(dealtFaces, grade.best, bestText);
    yourValue_->setText(tr("%1\nexpected %2").arg(yourText, Wording::Number(grade.ev)));
    bestValue_->setText(tr("%1\nexpected %2").arg(bestText, Wording::Number(grade.bestEv)));
    difference_->setText(grade.right ? tr("none") : tr("%1 given up").arg(Wording::Number(grade.Loss())));
    chartLine_->setText(tr("%1 chart, %2 (keep %3): %4")
                            .arg(Wording::TierTitle(tier), Wording::RuleLine(chart, outcome.chart),
                                 Wording::HoldText(outcome.dealt, outcome.chart.hold), ChartVerdict(outcome)));
    finalHand_->setText(tr("%1, pays %2").arg(Wording::HandName(outcome.code)).arg(outcome.payout));
}

}  // namespace trainer
