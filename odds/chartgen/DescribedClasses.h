#pragma once
// For each candidate rule, the deal classes it describes, as a bit row over the classes kept by
// its words that are not zero: held whole, the rows are candidates x classes / 8 bytes (90 MB for
// deuces wild's 5,329 candidates), and four words in five of them are zero.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace odds::chartgen {

class DescribedClasses {
public:
    // The classes are taken a block at a time, BlockWords words of each row.
    static constexpr std::size_t BlockWords = 64;
    static constexpr std::size_t BlockClasses = BlockWords * 64;
    // mark(from, to, block) sets, for every class c in [from, to) (a block's) and every row r that
    // describes it, bit c % 64 of word r * BlockWords + (c - from) / 64 of block, which comes zeroed;
    // the threads share the blocks.
    using Mark = std::function<void(std::size_t from, std::size_t to, std::uint64_t* block)>;

    DescribedClasses() = default;
    DescribedClasses(std::size_t rows, std::size_t classes, int threads, const Mark& mark);

    // How many words a row has whole.
    std::size_t Words() const noexcept { return words_; }
    // Row r whole, into out[0, Words()).
    void Expand(std::size_t r, std::uint64_t* out) const;
    // Rows whole, one after another.
    std::vector<std::uint64_t> Expand(const std::vector<std::size_t>& rows) const;

private:
    // One block's words that are not zero, row by row: row r's are [start[r], start[r + 1]), each its
    // place in the block's part of the row and its bits.
    struct Block {
        std::vector<std::uint32_t> start;
        std::vector<std::uint8_t> at;
        std::vector<std::uint64_t> bits;
    };
    std::size_t words_ = 0;
    std::vector<Block> blocks_;
};

}  // namespace odds::chartgen
