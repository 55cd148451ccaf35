#include "TestSupport.h"

#include "Exception.h"
#include "PayTable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvello-game-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

void FakeDisplay::SetScoreText(const std::string& text)
{
    log.push_back("score " + text);
    score = text;
}

void FakeDisplay::SetPayoutText(int row, const std::string& text)
{
    log.push_back("payout " + std::to_string(row) + " " + text);
    payouts.at(row) = text;
}

void FakeDisplay::SetResultText(const std::string& text)
{
    log.push_back("result " + text);
    result = text;
}

void FakeDisplay::SetResultVisible(bool visible)
{
    log.push_back(visible ? "show result" : "hide result");
    resultVisible = visible;
}

void FakeDisplay::LoadCardPicture(int position, const std::string& fileName)
{
    if (position == failCardPosition)
        throw EFOpenError("ファイル " + fileName + " は開けません");
    log.push_back("card " + std::to_string(position) + " " + fileName);
    pictures.at(position) = fileName;
}

void FakeDisplay::SetMarkCaption(int position, const std::string& caption)
{
    log.push_back("caption " + std::to_string(position) + " " + caption);
    captions.at(position) = caption;
}

std::string FakeDisplay::MarkCaption(int position) const
{
    return captions.at(position);
}

void FakeDisplay::SetMarkFontColor(int position, TColor color)
{
    log.push_back("font " + std::to_string(position) + " " + std::to_string(color));
    fontColors.at(position) = color;
}

void FakeDisplay::SetMarkColor(int position, TColor color)
{
    log.push_back("color " + std::to_string(position) + " " + std::to_string(color));
    colors.at(position) = color;
}

void FakeDisplay::LoadMainButtonPicture(const std::string& fileName)
{
    if (fileName == failButtonFile)
        throw EFOpenError("ファイル " + fileName + " は開けません");
    log.push_back("button " + fileName);
    button = fileName;
}

TableSnapshot::TableSnapshot(const TTable& table)
    : nextCard(table.NextCard), score(table.Score), roundOver(table.RoundOver), payouts{},
      cards(table.Cards), hand{*table.Cards[52], *table.Cards[53], *table.Cards[54], *table.Cards[55],
                               *table.Cards[56]},
      low(table.Random.Low), high(table.Random.High)
{
    for (int row = 0; row < PayRowCount; ++row)
        payouts[row] = table.*PayTable[row].Payout;
}

bool TableSnapshot::operator==(const TableSnapshot& other) const
{
    return nextCard == other.nextCard && score == other.score && roundOver == other.roundOver &&
           payouts == other.payouts && cards == other.cards && hand == other.hand && low == other.low &&
           high == other.high;
}

std::vector<std::string> HandNames(const TTable& table)
{
    std::vector<std::string> names;
    for (int k = 52; k < 57; ++k)
        names.emplace_back(table.Cards[k]->ImageFile);
    return names;
}

StartedTable::StartedTable(std::uint32_t seed)
{
    table.StartUp(seed, folder.Write("Card.dat", StandardCardText()));
}
