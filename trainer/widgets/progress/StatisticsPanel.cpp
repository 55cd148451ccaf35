#include "StatisticsPanel.h"

#include "Wording.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

namespace trainer {

StatisticsPanel::StatisticsPanel(QWidget* parent) : QGroupBox(tr("Statistics"), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* choice = new QHBoxLayout;
    auto* gameCaption = new QLabel(tr("Game:"), this);
    game_ = Wording::NewGameChoice(this);
    gameCaption->setBuddy(game_);
    choice->addWidget(gameCaption);
    choice->addWidget(game_);
    choice->addStretch();
    layout->addLayout(choice);
    connect(game_, &QComboBox::currentIndexChanged, this,
            [this] { emit GameChosen(game_->currentData().toString().toStdString()); });
    // Plain labels in a grid: rich text would be laid out anew as a document on every draw.
    auto* grid = new QGridLayout;
    const QString captions[Rows] = {tr("Hands"),
                                    tr("Hinted hands"),
                                    tr("Mistakes"),
                                    tr("Given up (expected)"),
                                    tr("Given up per hand"),
                                    tr("Points staked"),
                                    tr("Points paid"),
                                    tr("Return realised"),
                                    tr("Return, best play")};
    // A hinted hand is no test of the player: the grading rows leave it out.
    const QString unhinted = tr("Hands played without a hint only.");
    const std::array<QString, Rows> tips = {QString(), tr("Hands on which the chart line was shown before the draw."),
                                            unhinted, unhinted, unhinted};
    const QString heads[] = {tr("Session"), tr("All time")};
    for (int column = 0; column < 2; ++column) {
        auto* head = new QLabel(QStringLiteral("<b>%1</b>").arg(heads[column].toHtmlEscaped()), this);
        head->setAlignment(Qt::AlignRight);
        grid->addWidget(head, 0, column + 1);
    }
    for (int row = 0; row < Rows; ++row) {
        auto* caption = new QLabel(captions[row], this);
        caption->setToolTip(tips[static_cast<std::size_t>(row)]);
        grid->addWidget(caption, row + 1, 0);
        for (int column = 0; column < 2; ++column) {
            auto* value = new QLabel(this);
            value->setTextFormat(Qt::PlainText);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setAccessibleName(captions[row] + QStringLiteral(", ") + heads[column]);
            grid->addWidget(value, row + 1, column + 1);
            values_[static_cast<std::size_t>(column * Rows + row)] = value;
        }
    }
    grid->setHorizontalSpacing(18);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
}

void StatisticsPanel::ShowGames(const GameChoices& games, const std::string& shown)
{
    // Shown after every hand: the box is filled again only when its list or choice changed, so
    // an open list is not closed under the player's pointer.
    if (games == games_ && game_->currentData().toString().toStdString() == shown)
        return;
    games_ = games;
    Wording::FillGameChoice(*game_, games, shown);
}

void StatisticsPanel::ShowStatistics(const Statistics& session, const Statistics& allTime, double optimalReturn)
{
    const Statistics* columns[] = {&session, &allTime};
    const QLocale locale;
    // Before the first hand a return or a loss per hand is no figure at all: a dash, not 0.0000.
    const QString none = QStringLiteral("–");
    for (int column = 0; column < 2; ++column) {
        const Statistics& s = *columns[column];
        const bool played = s.Unhinted() > 0;
        const QString values[] = {locale.toString(s.hands),
                                  locale.toString(s.hinted),
                                  locale.toString(s.mistakes),
                                  played ? Wording::Number(s.Given()) : none,
                                  played ? Wording::Number(s.GivenPerHand()) : none,
                                  locale.toString(s.hands),
                                  locale.toString(s.paid),
                                  s.hands > 0 ? Wording::Number(s.RealisedReturn()) : none,
                                  std::isnan(optimalReturn) ? none : Wording::Number(optimalReturn)};
        for (int row = 0; row < Rows; ++row)
            values_[static_cast<std::size_t>(column * Rows + row)]->setText(values[row]);
    }
}

}  // namespace trainer
