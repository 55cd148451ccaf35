#include "HandRecord.h"

#include "Combinatorics.h"

namespace trainer {

namespace {

constexpr std::pair<Mode, std::string_view> ModeNames[] = {
    {Mode::Practice, "practice"}, {Mode::Lesson, "lesson"}, {Mode::Free, "free"}, {Mode::Drill, "drill"},
    {Mode::Replay, "replay"}};

}  // namespace

std::string_view ModeName(Mode mode) noexcept
{
    for (const auto& [value, name] : ModeNames)
        if (value == mode)
            return name;
    return "practice";
}

std::optional<Mode> ParseMode(std::string_view name) noexcept
{
    for (const auto& [value, text] : ModeNames)
        if (text == name)
            return value;
    return std::nullopt;
}

std::int64_t HandRecord::LossScaled() const noexcept
{
    return (bestExpected - expected) * (odds::EvScale / divisor);
}

}  // namespace trainer
