// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <utility>

namespace viscofit::batch {

// The lines of an input, ending in LF, CR LF or a lone CR, without their line ends. The input
// is read in blocks and a line is kept only up to MaxBytes, so that memory stays the same
// whatever the input holds: a longer line is cut, and its rest is read only when the next line is.
class LineReader {
public:
    static constexpr std::size_t MaxBytes = 4096;

    // Reads up to size bytes into data: 0 at the end of the input or after a failure.
    using Source = std::function<std::size_t(char* data, std::size_t size)>;

    explicit LineReader(Source source) : source_(std::move(source)) {}
    // After a read failure the stream is bad.
    explicit LineReader(std::istream& in);

    // False at the end of the input.
    bool Next();
    // Valid until the next call of Next().
    std::string_view Line() const { return line_; }
    // The line goes on past MaxBytes.
    bool Cut() const { return cut_; }

private:
    void SkipRestOfLine();
    bool Fill();
    // The line's bytes in the block up to end.
    void EndLineAt(std::size_t end);
    // Where the current line ends in the block: a CR or a LF, or the block's end.
    std::size_t LineEndFrom(std::size_t from);
    // The first c in the block from there on, or the block's end.
    std::size_t Find(char c, std::size_t from) const;

    Source source_;
    std::array<char, 16384> block_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    // The next LF and the next CR in the block as last searched for: each is searched for again
    // only once the position has passed it, not tested for at every byte.
    std::size_t nextLf_ = 0;
    std::size_t nextCr_ = 0;
    // The last line ended in a CR, so a LF right after it belongs to that line end.
    bool afterCr_ = false;
    // A line that began in an earlier block is gathered here; one within the block is read where
    // it lies.
    std::string gathered_;
    std::string_view line_;
    bool cut_ = false;
};

} // namespace viscofit::batch
