// The table: start-up, the deal, the marks, the main button and what stands after a failed load.

#include "Exception.h"
#include "Hand.h"
#include "Table.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Turns record numbers of the standard card file into picture names, so a test can state an
// expected hand by number. The standard file has 13 records to a suit, so 6 gives S07.BMP, 20
// gives H08.BMP (13 + 7) and 26 gives D01.BMP.
std::vector<std::string> Names(std::initializer_list<int> records)
{
    std::vector<std::string> names;
    for (int k : records)
        names.push_back(StandardCardName(k));
    return names;
}

// Both ends are included, so 5 to 9 gives five names. Indexes 0 to 51 are the deck in its current
// order; 52 to 56 are the hand slots.
std::vector<std::string> DeckNames(const TTable& table, int from, int to)
{
    std::vector<std::string> names;
    for (int k = from; k <= to; ++k)
        names.emplace_back(table.Cards[k]->ImageFile);
    return names;
}

// Returns the display calls logged from index `from` on. Take the log's size just before the
// action under test and pass it here, and the earlier output, such as that of start-up, drops out.
std::vector<std::string> WrittenSince(const FakeDisplay& display, std::size_t from)
{
    return {display.log.begin() + static_cast<std::ptrdiff_t>(from), display.log.end()};
}

// Checks the state right after a deal, before a draw or the judging has touched it. The hand is
// deck cards 0 to 4, so the next card to take is number 5.
void ExpectDealt(const TTable& table)
{
    EXPECT_EQ(table.NextCard, 5);
    for (int n = 0; n < 5; ++n) {
        // The slot must hold a copy: equal in value to the deck card, yet a different record.
        // Comparing values alone would also accept a slot that merely points into the deck.
        EXPECT_NE(table.Cards[52 + n], table.Cards[n]);
        EXPECT_EQ(*table.Cards[52 + n], *table.Cards[n]) << "hand slot " << n;
    }
}

// The display's arrays are indexed by hand position, 1 to 5. Caption, font colour and panel colour
// are written by separate calls, so each is checked.
void ExpectMarksReset(const FakeDisplay& display)
{
    for (int position = 1; position <= 5; ++position) {
        EXPECT_EQ(display.captions[position], "HOLD");
        EXPECT_EQ(display.fontColors[position], clBlack);
        EXPECT_EQ(display.colors[position], clOlive);
    }
}

// Fixes the whole order of writes, which the failure tests below rely on: when a picture fails to
// load, what was written before it stays and what comes after it is never reached.
TEST(StartUp, SeedZeroWritesEveryItemInOrder)
{
    StartedTable started(0);
    const TTable& table = started.table;
    // The score is written twice: first as the bare starting 100, then with its label as 99, once
    // the opening deal has taken its stake of 1. Payout item 0 is the royal flush and item 8 the
    // single pair.
    const std::vector<std::string> expected{
        "score 100",      "payout 0 500",   "payout 1 200",   "payout 2 100",   "payout 3 60",     "payout 4 40",
        "payout 5 20",    "payout 6 10",    "payout 7 4",     "payout 8 1",     "score スコア:99", "card 1 S07.BMP",
        "card 2 D01.BMP", "card 3 S06.BMP", "card 4 H08.BMP", "card 5 H04.BMP", "caption 1 HOLD",  "caption 2 HOLD",
        "caption 3 HOLD", "caption 4 HOLD", "caption 5 HOLD", "font 1 0",       "font 2 0",        "font 3 0",
        "font 4 0",       "font 5 0",       "color 1 32896",  "color 2 32896",  "color 3 32896",   "color 4 32896",
        "color 5 32896",  "hide result",
    };
    EXPECT_EQ(started.display.log, expected);
    EXPECT_EQ(table.Score, 99);
    EXPECT_EQ(table.RoundOver, 0);
    // The same five cards as in the log above, as record numbers: S07, D01, S06, H08, H04.
    EXPECT_EQ(HandNames(table), Names({6, 26, 5, 20, 16}));
    EXPECT_EQ(DeckNames(table, 5, 9), Names({8, 18, 30, 10, 14}));
    EXPECT_EQ((std::array<std::int32_t, 9>{table.PayRoyalFlush, table.PayStraightFlush, table.PayFourCard,
                                           table.PayFullHouse, table.PayFlush, table.PayStraight, table.PayThreeCard,
                                           table.PayTwoPair, table.PayOnePair}),
              (std::array<std::int32_t, 9>{500, 200, 100, 60, 40, 20, 10, 4, 1}));
    ExpectDealt(table);
    // Start-up never sets the button's picture, so the fake display still has its initial text.
    EXPECT_EQ(started.display.button, "(stored with the form)");
}

TEST(StartUp, DeckPositionsFollowTheFileOrder)
{
    // The same seed with the records in reverse order deals the reversed records' cards.
    ScratchFolder folder;
    std::string text;
    // Writes the records from last to first, in the file's own field order of suit, rank, royal
    // flag and name. Record k thus lands at place 51 - k.
    for (int k = 51; k >= 0; --k) {
        const TCard card = StandardCard(k);
        text += std::to_string(card.Suit) + " " + std::to_string(card.Rank) + " " + std::to_string(card.Royal) + " " +
                card.ImageFile + "\n";
    }
    FakeDisplay display;
    TTable table(display);
    table.StartUp(0, folder.Write("Card.dat", text));
    // Seed 0 picks places 6, 26, 5, 20 and 16 of the file, as in the test above. In the reversed
    // file those places hold the records 51 - 6 = 45, 51 - 26 = 25 and so on.
    EXPECT_EQ(HandNames(table), Names({51 - 6, 51 - 26, 51 - 5, 51 - 20, 51 - 16}));
}

// Covers three stages that can fail: opening the card file, parsing it, and loading a picture
// during the opening deal. The short file has one good record, so the message names card 2. With
// seed 0 the third hand card is S06.BMP, so failing at position 3 must name that file.
TEST(StartUp, FailuresReachTheCaller)
{
    ScratchFolder folder;
    const std::string good = folder.Write("Card.dat", StandardCardText());
    const std::string shortFile = folder.Write("Short.dat", "1 1 1 a.bmp");
    struct Case {
        std::string file;
        int failCard;
        std::string message;
    } cases[] = {
        {(folder.Path() / "Missing.dat").string(), 0,
         "ファイル " + (folder.Path() / "Missing.dat").string() + " は開けません"},
        {shortFile, 0, shortFile + " のカード 2 が不正です"},
        {good, 3, "ファイル S06.BMP は開けません"},
    };
    for (const Case& c : cases) {
        FakeDisplay display;
        display.failCardPosition = c.failCard;
        TTable table(display);
        try {
            table.StartUp(0, c.file);
            ADD_FAILURE() << c.file << ": no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

// The card file's text in memory starts the table exactly as the file does, and a bad record gets
// the file's message.
TEST(StartUp, FromTextAsFromTheFile)
{
    // Both tables get the same seed, so equal hands and equal logs mean that the source of the
    // text made no difference to the deal or to the writes.
    ScratchFolder folder;
    FakeDisplay fromFile;
    TTable fileTable(fromFile);
    fileTable.StartUp(7, folder.Write("Card.dat", StandardCardText()));
    FakeDisplay fromText;
    TTable textTable(fromText);
    textTable.StartUpFromText(7, StandardCardText());
    EXPECT_EQ(HandNames(textTable), HandNames(fileTable));
    EXPECT_EQ(fromText.log, fromFile.log);

    FakeDisplay display;
    TTable table(display);
    try {
        table.StartUpFromText(0, "1 1 1 a.bmp");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        // Text in memory has no path, yet the message still needs a file name, and Card.dat is the
        // one used.
        EXPECT_EQ(e.Message(), "Card.dat のカード 2 が不正です");
    }
}

// What the player does between the opening deal and the next one does not change the next deal.
class SecondDeal : public testing::TestWithParam<std::vector<int>> { };

// The first press draws and the second deals. A draw takes cards from the front of the undealt
// part without reordering the deck, so holding all five, changing all five or changing two must
// lead to the same second hand.
TEST_P(SecondDeal, FromSeedZero)
{
    StartedTable started(0);
    for (int position : GetParam())
        started.table.ToggleMark(position);
    started.table.MainButton();
    started.table.MainButton();
    EXPECT_EQ(HandNames(started.table), Names({16, 3, 39, 27, 20}));
    ExpectDealt(started.table);
}

INSTANTIATE_TEST_SUITE_P(Marks, SecondDeal,
                         testing::Values(std::vector<int>{}, std::vector<int>{1, 2, 3, 4, 5}, std::vector<int>{2, 4}));

// Plays 60 draws and deals on one table, so that a card lost, doubled or altered by repeated
// shuffling would show at the end.
TEST(Deal, ManyRoundsKeepTheDeckWholeAndTheRecordsUnchanged)
{
    StartedTable started(1765432100);
    TTable& table = started.table;
    for (int round = 0; round < 60; ++round) {
        // Varies the marks from round to round: position 3 in round 0, positions 2 and 5 in round
        // 1, positions 1 and 4 in round 2, then again from the start. Every deal resets the marks,
        // so one toggle always means CHANGE.
        for (int position = 1; position <= 5; ++position)
            if ((round + position) % 3 == 0)
                table.ToggleMark(position);
        table.MainButton();
        table.MainButton();
        ExpectDealt(table);
        ExpectMarksReset(started.display);
        EXPECT_FALSE(started.display.resultVisible);
    }
    // Looking up each card by name shows that it is a real, unaltered record, but a doubled card
    // would pass that check too. The set catches it: 52 different names in 52 places leave no room
    // for a duplicate.
    std::set<std::string> seen;
    const std::array<TCard, DeckSize> standard = StandardDeck();
    for (int k = 0; k < 52; ++k) {
        const TCard* card = table.Cards[k];
        const auto record = std::find_if(standard.begin(), standard.end(), [&](const TCard& c) {
            return std::strcmp(c.ImageFile, card->ImageFile) == 0;
        });
        ASSERT_NE(record, standard.end()) << card->ImageFile;
        EXPECT_EQ(*card, *record);
        seen.insert(card->ImageFile);
    }
    EXPECT_EQ(seen.size(), 52u);
}

// The stake is taken even when there is nothing left to pay it with; neither the field nor the
// shown text stops at zero.
TEST(Deal, StakeAtZeroGoesNegative)
{
    StartedTable started;
    started.table.Score = 0;
    started.table.DealCards();
    EXPECT_EQ(started.table.Score, -1);
    EXPECT_EQ(started.display.score, "スコア:-1");
}

struct ToggleCase {
    std::string before;
    std::string after;
    TColor font;
    TColor panel;
};

// The displayed caption itself is the mark. Only the exact text HOLD turns into CHANGE; anything
// else, including other case, a trailing blank or an empty caption, turns into HOLD.
TEST(Marks, ToggleReadsTheWholeCaption)
{
    const ToggleCase cases[] = {
        {"HOLD", "CHANGE", clRed, clYellow}, {"CHANGE", "HOLD", clBlack, clOlive}, {"hold", "HOLD", clBlack, clOlive},
        {"HOLD ", "HOLD", clBlack, clOlive}, {"", "HOLD", clBlack, clOlive},
    };
    // Runs each case in both phases, before the draw and after it, because toggling does not
    // depend on RoundOver.
    for (int roundOver = 0; roundOver <= 1; ++roundOver) {
        for (const ToggleCase& c : cases) {
            StartedTable started;
            if (roundOver)
                started.table.MainButton();
            started.display.captions[3] = c.before;
            // A toggle may write only to the display. The snapshot shows that score, cards and the
            // rest of the compared table state stay as they were.
            const TableSnapshot before(started.table);
            const std::size_t logBefore = started.display.log.size();
            started.table.ToggleMark(3);
            EXPECT_EQ(WrittenSince(started.display, logBefore),
                      (std::vector<std::string>{"caption 3 " + c.after, "font 3 " + std::to_string(c.font),
                                                "color 3 " + std::to_string(c.panel)}))
                << "'" << c.before << "' in state " << roundOver;
            EXPECT_TRUE(TableSnapshot(started.table) == before);
        }
    }
}

TEST(Marks, TwoTogglesBringHoldBack)
{
    StartedTable started;
    started.table.ToggleMark(5);
    started.table.ToggleMark(5);
    ExpectMarksReset(started.display);
    // Valid positions are 1 to 5, so 0 and 6 are the nearest values on either side that must be
    // refused.
    EXPECT_THROW(started.table.ToggleMark(0), std::out_of_range);
    EXPECT_THROW(started.table.ToggleMark(6), std::out_of_range);
}

struct DrawCase {
    const char* name;
    std::vector<int> toggles;
    std::vector<std::pair<int, int>> replaced;  // hand position, deck position it takes
};

class Draw : public testing::TestWithParam<DrawCase> { };

// Builds the expected log and hand before the press from copies of the captions and the card
// pointers, then compares them with what the press wrote.
TEST_P(Draw, ReplacesTheChangeMarksInPositionOrder)
{
    StartedTable started(0);
    TTable& table = started.table;
    for (int position : GetParam().toggles)
        table.ToggleMark(position);
    const auto captions = started.display.captions;
    const auto deck = table.Cards;
    std::vector<std::string> expected;
    // Judging sorts the slots, so after the press a card can no longer be found by its position.
    // The hand is therefore compared as a multiset of names, with each replaced card swapped for
    // the deck card that takes its place.
    std::multiset<std::string> hand;
    for (int position = 1; position <= 5; ++position)
        hand.insert(table.Cards[51 + position]->ImageFile);
    for (auto [position, deckPosition] : GetParam().replaced) {
        expected.push_back("card " + std::to_string(position) + " " + deck[deckPosition]->ImageFile);
        hand.erase(hand.find(table.Cards[51 + position]->ImageFile));
        hand.insert(deck[deckPosition]->ImageFile);
    }
    const std::size_t logBefore = started.display.log.size();

    table.MainButton();

    auto written = WrittenSince(started.display, logBefore);
    // Four writes follow the new cards: the result text, showing the result, the score and the
    // button picture. With two replacements that makes six, with "show result" at index 3.
    ASSERT_EQ(written.size(), expected.size() + 4);
    EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    EXPECT_EQ(written[expected.size() + 1], "show result");
    EXPECT_EQ(written.back(), "button NEW_BOT1.BMP");
    EXPECT_EQ(table.NextCard, 5 + static_cast<int>(expected.size()));
    EXPECT_EQ(table.RoundOver, 1);
    EXPECT_TRUE(std::equal(deck.begin(), deck.begin() + 52, table.Cards.begin()));  // a draw keeps the deck order
    const auto names = HandNames(table);
    EXPECT_EQ(std::multiset<std::string>(names.begin(), names.end()), hand);
    EXPECT_TRUE(std::is_sorted(table.Cards.begin() + 52, table.Cards.end(),
                               [](const TCard* a, const TCard* b) { return a->Rank < b->Rank; }));
    EXPECT_EQ(started.display.captions, captions);  // the marks go on showing the player's choice
}

// SecondAndFourth toggles 4 before 2, yet position 2 takes deck card 5 and position 4 takes card
// 6, since cards go out by position and not by the order of the clicks. In the last case position
// 3 is toggled twice and so keeps its card.
INSTANTIATE_TEST_SUITE_P(Marks, Draw,
                         testing::Values(DrawCase{"AllHold", {}, {}},
                                         DrawCase{
                                             "AllChange", {1, 2, 3, 4, 5}, {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}}},
                                         DrawCase{"SecondAndFourth", {4, 2}, {{2, 5}, {4, 6}}},
                                         DrawCase{"ToggledBackKeepsItsCard", {3, 1, 3}, {{1, 5}}}),
                         [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

// DrawHold is the player's way through the marks and the button: a twin table played by hand
// (toggles from whatever marks stand, then the button) ends in the same state, and the report
// gives the hand in position order, its code and the points the judging added.
TEST(DrawHold, PlaysTheHoldThroughTheMarksAndReportsTheHandInPositionOrder)
{
    // The same seed and the same number of deals keep both tables on the same cards through all
    // six rounds, so they can be compared directly after each one.
    StartedTable byHold(7);
    StartedTable byHand(7);
    // Bit position - 1 set means that the position is held: 0b10101 holds 1, 3 and 5, and 0b11110
    // changes only position 1.
    const unsigned holds[] = {0b00000u, 0b11111u, 0b10101u, 0b01010u, 0b00001u, 0b11110u};
    for (unsigned hold : holds) {
        // Marks left in a mixed state first: DrawHold must bring each to the hold, not toggle blindly.
        byHold.table.ToggleMark(2);
        byHold.table.ToggleMark(5);
        // Copies the dealt cards by value, because the draw replaces cards in the slots and the
        // judging then sorts them.
        std::array<TCard, 5> dealt{};
        for (int position = 1; position <= 5; ++position)
            dealt[position - 1] = *byHold.table.Cards[HandSlot(position)];
        const int next = byHold.table.NextCard;
        const auto deck = byHold.table.Cards;
        const std::int32_t before = byHold.table.Score;

        const TTable::DrawReport report = byHold.table.DrawHold(hold);

        // The other table starts each round with all marks at HOLD, so one toggle for each clear
        // bit gives the same choice.
        for (int position = 1; position <= 5; ++position)
            if (!(hold >> (position - 1) & 1u))
                byHand.table.ToggleMark(position);
        byHand.table.MainButton();
        EXPECT_EQ(HandNames(byHold.table), HandNames(byHand.table)) << "hold " << hold;
        EXPECT_EQ(DeckNames(byHold.table, 0, 51), DeckNames(byHand.table, 0, 51));
        EXPECT_EQ(byHold.table.Score, byHand.table.Score);
        EXPECT_EQ(byHold.table.NextCard, byHand.table.NextCard);
        EXPECT_EQ(byHold.table.RoundOver, byHand.table.RoundOver);
        EXPECT_EQ(byHold.display.captions, byHand.display.captions);

        // Works out the reported hand in position order. Each position not held takes the next
        // deck card: with hold 0b10101 and next at 5, position 2 gets card 5 and position 4 gets
        // card 6.
        int taken = next;
        for (int position = 1; position <= 5; ++position) {
            const bool held = hold >> (position - 1) & 1u;
            const TCard& expected = held ? dealt[position - 1] : *deck[taken++];
            EXPECT_EQ(report.hand[position - 1], expected) << "hold " << hold << ", position " << position;
        }
        std::array<const TCard*, 5> pointers{};
        for (int k = 0; k < 5; ++k)
            pointers[k] = &report.hand[k];
        EXPECT_EQ(report.code, ClassifyHand(pointers));
        EXPECT_EQ(report.payout, byHold.table.Score - before);
        EXPECT_EQ(report.payout, byHold.table.Payout(report.code));

        // Drawn: the button would deal, so a hold is refused and nothing moves.
        const TableSnapshot drawn(byHold.table);
        EXPECT_THROW(byHold.table.DrawHold(hold), std::logic_error);
        EXPECT_TRUE(TableSnapshot(byHold.table) == drawn);
        // Deals on both tables, which resets the marks and makes the next DrawHold legal again.
        byHold.table.MainButton();
        byHand.table.MainButton();
    }
}

TEST(MainButton, AlternatesBetweenDrawAndDeal)
{
    StartedTable started;
    TTable& table = started.table;
    for (int round = 0; round < 3; ++round) {
        const std::int32_t score = table.Score;
        table.ToggleMark(1);
        table.MainButton();
        EXPECT_EQ(table.RoundOver, 1);
        EXPECT_EQ(started.display.button, "NEW_BOT1.BMP");
        EXPECT_TRUE(started.display.resultVisible);
        // Measures the payout instead of assuming it, so the check after the deal holds for
        // whatever hand came up: the deal must take exactly 1 from the paid score.
        const std::int32_t paid = table.Score - score;
        EXPECT_EQ(started.display.captions[1], "CHANGE");

        const std::size_t logBefore = started.display.log.size();
        table.MainButton();
        EXPECT_EQ(table.RoundOver, 0);
        // The button picture has to be the deal's first write. If it cannot be loaded, the deal
        // then stops before the stake, the cards or the marks have changed.
        EXPECT_EQ(WrittenSince(started.display, logBefore).front(), "button CH_BOT1.BMP");
        EXPECT_EQ(table.Score, score + paid - 1);
        ExpectDealt(table);
        ExpectMarksReset(started.display);
        EXPECT_FALSE(started.display.resultVisible);
    }
}

class DealFailing : public testing::TestWithParam<int> { };

// By the time the pictures load, the deal has switched the button and RoundOver, taken the stake
// and filled all five slots. A failure at position 3 therefore leaves new pictures at 1 and 2 and
// old ones at 3 to 5, while the table itself already holds the complete new hand.
TEST_P(DealFailing, AtAPositionKeepsWhatCameBefore)
{
    const int failing = GetParam();
    StartedTable started;
    TTable& table = started.table;
    FakeDisplay& display = started.display;
    // Leaves one caption at CHANGE, so that the check below can tell marks that were not reached
    // from marks that were reset.
    table.ToggleMark(2);
    table.MainButton();
    const auto oldPictures = display.pictures;
    const std::string result = display.result;
    const std::int32_t score = table.Score;

    display.failCardPosition = failing;
    EXPECT_THROW(table.MainButton(), EFOpenError);

    EXPECT_EQ(table.RoundOver, 0);
    EXPECT_EQ(display.button, "CH_BOT1.BMP");
    EXPECT_EQ(table.Score, score - 1);
    EXPECT_EQ(display.score, "スコア:" + std::to_string(score - 1));
    ExpectDealt(table);
    for (int position = 1; position <= 5; ++position)
        EXPECT_EQ(display.pictures[position],
                  position < failing ? std::string(table.Cards[51 + position]->ImageFile) : oldPictures[position])
            << position;
    EXPECT_EQ(display.captions[2], "CHANGE");  // the marks were not reached
    EXPECT_TRUE(display.resultVisible);
    EXPECT_EQ(display.result, result);
}

INSTANTIATE_TEST_SUITE_P(Positions, DealFailing, testing::Range(1, 6));

class DrawFailing : public testing::TestWithParam<int> { };

// A draw handles one position at a time: it takes the card, puts it in the slot, then loads the
// picture. Failing at position 3 leaves NextCard at 8 and slots 1 to 3 replaced, but only pictures
// 1 and 2 new. Nothing is judged or paid, and RoundOver stays 0, so the next press draws again.
TEST_P(DrawFailing, AtAPositionKeepsWhatCameBeforeAndTheNextPressDrawsOn)
{
    const int failing = GetParam();
    StartedTable started;
    TTable& table = started.table;
    FakeDisplay& display = started.display;
    for (int position = 1; position <= 5; ++position)
        table.ToggleMark(position);
    const auto oldPictures = display.pictures;
    const auto oldHand = HandNames(table);
    const auto deck = table.Cards;
    const std::int32_t score = table.Score;

    display.failCardPosition = failing;
    EXPECT_THROW(table.MainButton(), EFOpenError);

    EXPECT_EQ(table.NextCard, 5 + failing);
    EXPECT_EQ(table.RoundOver, 0);
    EXPECT_EQ(table.Score, score);
    EXPECT_FALSE(display.resultVisible);
    EXPECT_EQ(display.button, "(stored with the form)");
    for (int position = 1; position <= 5; ++position) {
        const std::string slot = table.Cards[51 + position]->ImageFile;
        EXPECT_EQ(slot, position <= failing ? std::string(deck[4 + position]->ImageFile) : oldHand[position - 1])
            << position;
        EXPECT_EQ(display.pictures[position], position < failing ? slot : oldPictures[position]) << position;
    }

    display.failCardPosition = 0;
    table.MainButton();
    // All five marks still say CHANGE, so the retry takes five further cards instead of resuming
    // at the failed position. After a failure at 3, NextCard goes from 8 to 13 and position 1
    // shows deck card 8.
    EXPECT_EQ(table.NextCard, 10 + failing);
    EXPECT_EQ(table.RoundOver, 1);
    for (int position = 1; position <= 5; ++position)
        EXPECT_EQ(display.pictures[position], deck[4 + failing + position]->ImageFile) << position;
}

INSTANTIATE_TEST_SUITE_P(Positions, DrawFailing, testing::Range(1, 6));

// The NEW_BOT1 picture is the last step of a draw, so the hand is already judged, paid and marked
// as over when it fails. The next press then deals and cannot pay the same hand twice.
TEST(MainButtonFailing, NewBot1LeavesTheHandPaidAndTheNextPressDeals)
{
    StartedTable started;
    TTable& table = started.table;
    started.display.failButtonFile = "NEW_BOT1.BMP";
    const std::int32_t score = table.Score;
    EXPECT_THROW(table.MainButton(), EFOpenError);
    EXPECT_EQ(table.RoundOver, 1);
    EXPECT_TRUE(started.display.resultVisible);
    EXPECT_EQ(table.Score,
              score + table.Payout(ClassifyHand(std::array<const TCard*, 5>{
                          table.Cards[52], table.Cards[53], table.Cards[54], table.Cards[55], table.Cards[56]})));
    EXPECT_EQ(started.display.button, "(stored with the form)");

    table.MainButton();
    EXPECT_EQ(table.RoundOver, 0);
    EXPECT_EQ(started.display.button, "CH_BOT1.BMP");
    ExpectDealt(table);
}

// The CH_BOT1 picture is the first step of a deal, so a failure there leaves the round over and
// everything else as it was. Each further press tries the same deal again until the picture loads.
TEST(MainButtonFailing, ChBot1LeavesTheJudgedHandAndIsRetried)
{
    StartedTable started;
    TTable& table = started.table;
    table.ToggleMark(4);
    table.MainButton();
    started.display.failButtonFile = "CH_BOT1.BMP";
    const TableSnapshot drawn(table);
    const auto log = started.display.log;
    for (int press = 0; press < 3; ++press) {
        // Never a draw on the judged hand, never a second payout.
        EXPECT_THROW(table.MainButton(), EFOpenError);
        EXPECT_TRUE(TableSnapshot(table) == drawn);
        EXPECT_EQ(started.display.log, log);
    }
    started.display.failButtonFile.clear();
    table.MainButton();
    EXPECT_EQ(table.RoundOver, 0);
    EXPECT_EQ(table.Score, drawn.score - 1);
    EXPECT_EQ(started.display.button, "CH_BOT1.BMP");
    ExpectDealt(table);
    ExpectMarksReset(started.display);
}

TEST(EndOfDeck, FailedDrawsRunTheDeckDownAndAPressThatWouldPassItChangesNothing)
{
    StartedTable started;
    TTable& table = started.table;
    FakeDisplay& display = started.display;
    for (int position = 1; position <= 5; ++position)
        table.ToggleMark(position);
    // Failing at the last position makes each press use up five cards without ending the round.
    // Nine presses take NextCard from 5 to 5 + 9 * 5 = 50, which leaves two cards for five marks.
    display.failCardPosition = 5;
    for (int press = 0; press < 9; ++press)
        EXPECT_THROW(table.MainButton(), EFOpenError);
    ASSERT_EQ(table.NextCard, 50);

    const TableSnapshot before(table);
    const auto log = display.log;
    try {
        table.MainButton();
        ADD_FAILURE() << "the press drew past the end of the deck";
    } catch (const EFOpenError&) {
        ADD_FAILURE() << "the press took cards before refusing";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  "山札の残りは 2 枚しかないため、5 枚は交換できません。CHANGE のカードを減らしてください");
    }
    EXPECT_TRUE(TableSnapshot(table) == before);
    EXPECT_EQ(display.log, log);

    // With no more marks than cards left, the draw takes the last two and play goes on.
    display.failCardPosition = 0;
    // Sets positions 1 to 3 back to HOLD, leaving 4 and 5 to take the last deck cards, 50 and 51.
    table.ToggleMark(1);
    table.ToggleMark(2);
    table.ToggleMark(3);
    table.MainButton();
    EXPECT_EQ(table.NextCard, 52);
    EXPECT_EQ(table.RoundOver, 1);
    EXPECT_EQ(display.pictures[4], before.cards[50]->ImageFile);
    EXPECT_EQ(display.pictures[5], before.cards[51]->ImageFile);
    // A deal shuffles the whole deck and starts again from its front, so a used-up deck does not
    // stop the game.
    table.MainButton();
    ExpectDealt(table);
}

// Tests both sides of the limit, which is 52 - NextCard cards left. At 47 there are five left and
// five marks may draw; at 48 there are four and the same marks are refused. An empty deck still
// allows a draw without marks, and has its own message when there are some.
TEST(EndOfDeck, RefusesExactlyWhenTheMarksOutnumberTheCardsLeft)
{
    struct Case {
        std::int32_t nextCard;
        int marks;
        const char* refusal;  // nullptr when the draw goes ahead
    } cases[] = {
        {52, 0, nullptr},
        {52, 1, "山札にカードが残っていないため、交換できません。CHANGE のカードを HOLD に戻してください"},
        {51, 1, nullptr},
        {51, 2, "山札の残りは 1 枚しかないため、2 枚は交換できません。CHANGE のカードを減らしてください"},
        {47, 5, nullptr},
        {48, 5, "山札の残りは 4 枚しかないため、5 枚は交換できません。CHANGE のカードを減らしてください"},
    };
    for (const Case& c : cases) {
        StartedTable started;
        for (int position = 1; position <= c.marks; ++position)
            started.table.ToggleMark(position);
        // Sets the deck position directly, after the marks, to reach each limit without first
        // playing the deck down.
        started.table.NextCard = c.nextCard;
        const TableSnapshot before(started.table);
        const auto log = started.display.log;
        if (c.refusal) {
            try {
                started.table.MainButton();
                ADD_FAILURE() << c.nextCard << " " << c.marks << ": drew past the end of the deck";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), c.refusal);
            }
            // A refusal must come before the first card is taken: neither the table nor the
            // display may show a trace of the press.
            EXPECT_TRUE(TableSnapshot(started.table) == before);
            EXPECT_EQ(started.display.log, log);
        } else {
            started.table.MainButton();
            EXPECT_EQ(started.table.NextCard, c.nextCard + c.marks);
            EXPECT_EQ(started.table.RoundOver, 1);
        }
    }
}

}  // namespace
