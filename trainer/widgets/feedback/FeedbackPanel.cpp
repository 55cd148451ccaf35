#include "FeedbackPanel.h"

#include "CardFaces.h"
#include "HoldPicture.h"
#include "WhyTable.h"
#include "Wording.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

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
    // Each hold's caption above its picture (which names its cards to a screen reader), the why
    // table beside both: the panel is no wider than the pictures and the table, so the window
    // keeps fitting a small screen in either language.
    yourPicture_ = new HoldPicture(this);
    bestPicture_ = new HoldPicture(this);
    AddPicture(grid, 1, tr("Your hold"), yourPicture_);
    AddPicture(grid, 3, tr("Best hold"), bestPicture_);
    why_ = new WhyTable(this);
    grid->addWidget(why_, 1, 2, 4, 1, Qt::AlignLeft | Qt::AlignTop);
    difference_ = AddRow(grid, 5, tr("Difference"));
    chartLine_ = AddRow(grid, 6, tr("Chart"));
    finalHand_ = AddRow(grid, 7, tr("Final hand"));
    grid->setColumnStretch(2, 1);
    grid_ = grid;
}

void FeedbackPanel::AddPreviousHandButton(QAction* action)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setFocusPolicy(Qt::NoFocus);  // Space and Enter stay the draw key's
    grid_->addWidget(button, 0, 2, Qt::AlignRight | Qt::AlignTop);
}

void FeedbackPanel::SetShowingPrevious(bool previous)
{
    setTitle(previous ? tr("Feedback: the previous hand") : tr("Feedback"));
}

void FeedbackPanel::AddPicture(QGridLayout* grid, int row, const QString& caption, QWidget* picture)
{
    auto* label = new QLabel(caption, this);
    label->setBuddy(picture);
    grid->addWidget(label, row, 0, 1, 2);
    grid->addWidget(picture, row + 1, 0, 1, 2);
}

QLabel* FeedbackPanel::AddRow(QGridLayout* grid, int row, const QString& caption)
{
    auto* label = new QLabel(caption, this);
    grid->addWidget(label, row, 0);
    auto* value = new QLabel(this);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAccessibleName(caption);
    label->setBuddy(value);
    grid->addWidget(value, row, 1, 1, 2);
    return value;
}

void FeedbackPanel::Clear()
{
    verdict_->clear();
    for (QLabel* label : {difference_, chartLine_, finalHand_})
        label->clear();
    yourPicture_->SetHand({}, 0, {});
    bestPicture_->SetHand({}, 0, {});
    why_->Clear();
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
    difference_->setText(grade.right ? tr("none") : tr("%1 given up").arg(Wording::Number(grade.Loss())));
    chartLine_->setText(tr("%1 chart, %2 (keep %3): %4")
                            .arg(Wording::TierTitle(tier), Wording::RuleLine(chart, outcome.chart),
                                 Wording::HoldText(outcome.dealt, outcome.chart.hold), ChartVerdict(outcome)));
    finalHand_->setText(tr("%1, pays %2").arg(FinalHandName(outcome, game_.get())).arg(outcome.payout));
    if (outcome.hinted)
        chartLine_->setText(chartLine_->text() + QLatin1Char('\n') + tr("You asked for a hint on this hand."));
    const odds::HoldResult& yours = ResultOf(outcome.ranking, grade.hold);
    why_->ShowHolds(yours, grade.hold == grade.best ? nullptr : &ResultOf(outcome.ranking, grade.best));
}

void FeedbackPanel::SetGame(GamePointer game)
{
    game_ = std::move(game);
    why_->SetGame(game_);
    Clear();
}

QString FeedbackPanel::FinalHandName(const Outcome& outcome, const odds::Game* game)
{
    return game ? Wording::LineName(*game, outcome.line) : Wording::HandName(outcome.code);
}

}  // namespace trainer
