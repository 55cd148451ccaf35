// libFuzzer target for the chart reader: any bytes are read as a chart under this table's pay
// rules and under jacks or better; a ChartError is the expected way to refuse them.

#include "Chart.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    odds::PayRules jacks;
    jacks.minPair = 9;
    for (const odds::PayRules& rules : {odds::PayRules{}, jacks}) {
        try {
            const odds::Chart chart = odds::ParseChart(text, "fuzz.chart", rules, odds::Tier::Expert);
            for (int i = 0; i < chart.RuleCount(); ++i)
                (void)chart.RuleText(i);
            (void)chart.Decide({0, 5, 10, 15, 20});
        } catch (const odds::ChartError&) {
        }
    }
    return 0;
}
