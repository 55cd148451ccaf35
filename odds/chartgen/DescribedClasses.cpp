#include "DescribedClasses.h"

#include "GameWalk.h"

#include <algorithm>
#include <atomic>

namespace odds::chartgen {

DescribedClasses::DescribedClasses(std::size_t rows, std::size_t classes, int threads, const Mark& mark)
    : words_((classes + 63) / 64), blocks_((classes + BlockClasses - 1) / BlockClasses)
{
    std::atomic<std::size_t> next = 0;
    Share(std::max(threads, 1), [&](int) {
        // The block whole, made again for each block this thread takes.
        std::vector<std::uint64_t> whole(rows * BlockWords);
        for (std::size_t b; (b = next.fetch_add(1)) < blocks_.size();) {
            std::fill(whole.begin(), whole.end(), 0);
            const std::size_t from = b * BlockClasses;
            mark(from, std::min(classes, from + BlockClasses), whole.data());
            Block& block = blocks_[b];
            block.start.assign(rows + 1, 0);
            for (std::size_t r = 0; r < rows; ++r) {
                const std::uint64_t* const row = whole.data() + r * BlockWords;
                const auto zero = static_cast<std::size_t>(std::count(row, row + BlockWords, std::uint64_t{0}));
                block.start[r + 1] = block.start[r] + static_cast<std::uint32_t>(BlockWords - zero);
            }
            block.at.reserve(block.start[rows]);
            block.bits.reserve(block.start[rows]);
            for (std::size_t k = 0; k < whole.size(); ++k)
                if (whole[k] != 0) {
                    block.at.push_back(static_cast<std::uint8_t>(k % BlockWords));
                    block.bits.push_back(whole[k]);
                }
        }
    });
}

void DescribedClasses::Expand(std::size_t r, std::uint64_t* out) const
{
    std::fill(out, out + words_, 0);
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        const Block& block = blocks_[b];
        std::uint64_t* const words = out + b * BlockWords;
        for (std::uint32_t k = block.start[r]; k < block.start[r + 1]; ++k)
            words[block.at[k]] = block.bits[k];
    }
}

std::vector<std::uint64_t> DescribedClasses::Expand(const std::vector<std::size_t>& rows) const
{
    std::vector<std::uint64_t> whole(rows.size() * words_);
    for (std::size_t k = 0; k < rows.size(); ++k)
        Expand(rows[k], whole.data() + k * words_);
    return whole;
}

}  // namespace odds::chartgen
