// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs far larger than any data set: they are refused, or their long comments skipped,
// after reading only a few blocks, whatever their size.

#include "tests/batch/BatchTestSupport.h"

#include "batch/LineReader.h"

#include <algorithm>
#include <cstdint>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

using namespace viscofit::report;
using namespace viscofit::batch;

namespace {

// Standard input made on the fly: a beginning, then `length` copies of one byte, then an end,
// so that a gigabyte needs no gigabyte anywhere. Counts the bytes handed out.
class GeneratedInput : public std::streambuf {
public:
    GeneratedInput(std::string head, char fill, std::uint64_t length, std::string tail)
        : head_(std::move(head)), fill_(fill), length_(length), tail_(std::move(tail)) {}

    // Bytes still waiting in the get area were generated but not consumed, so they are taken off.
    // After one full block of which 300 bytes were used, this is 65536 - 65236 = 300.
    std::uint64_t BytesRead() const { return handedOut_ - static_cast<std::uint64_t>(egptr() - gptr()); }

protected:
    // Refills the block once the reader has used it up. One block may span head, fill and tail;
    // position_ + size is the offset in the whole input of the next byte to make. For the 8-byte
    // head of the comment case, the first block is those 8 bytes and 65528 fill bytes.
    int_type underflow() override {
        std::size_t size = 0;
        const auto take = [&](std::string_view from, std::uint64_t at) {
            // Bounded by what is left of the part and of the block. Callers make sure that at lies
            // inside the part, so the unsigned subtraction cannot wrap.
            const std::size_t n = std::min<std::size_t>(from.size() - at, block_.size() - size);
            std::copy_n(from.data() + at, n, block_.data() + size);
            size += n;
        };
        if (position_ < head_.size())
            take(head_, position_);
        const std::uint64_t fillEnd = head_.size() + length_;
        if (position_ + size < fillEnd) {
            const std::size_t n = static_cast<std::size_t>(
                std::min<std::uint64_t>(fillEnd - (position_ + size), block_.size() - size));
            std::fill_n(block_.data() + size, n, fill_);
            size += n;
        }
        // The tail starts only when the fill is complete. If the block is already full, nothing is
        // copied, and the next call goes on from the same offset.
        if (position_ + size >= fillEnd && position_ + size < fillEnd + tail_.size())
            take(tail_, position_ + size - fillEnd);
        position_ += size;
        handedOut_ += size;
        setg(block_.data(), block_.data(), block_.data() + size);
        // An empty block means the end of input. to_int_type keeps every byte, NUL included,
        // distinct from eof.
        return size == 0 ? traits_type::eof() : traits_type::to_int_type(block_[0]);
    }

private:
    std::string head_;
    char fill_;
    std::uint64_t length_;
    std::string tail_;
    std::uint64_t position_ = 0;
    std::uint64_t handedOut_ = 0;
    std::array<char, 65536> block_{};
};

constexpr std::uint64_t Gigabyte = std::uint64_t{1} << 30;

// One generated input with the expected outcome. mostBytesRead is the limit on consumed bytes;
// UINT64_MAX sets none, for input that has to be read to its end.
struct BoundedCase {
    const char* name;
    std::string head;
    char fill;
    std::uint64_t length;
    std::string tail;
    std::string message;
    int exitCode;
    std::uint64_t mostBytesRead;
};

const BoundedCase boundedCases[] = {
    {"a gigabyte of digits on one line", "", '7', Gigabyte, "\n",
     "viscofit-batch: (standard input):1: Input data is not correct! (a field longer than 255 bytes)\n", 3,
     65536},
    {"a gigabyte of NUL bytes after good lines", DefaultDataText(), '\0', Gigabyte, "",
     "viscofit-batch: (standard input):19: Input data is not correct! (a field longer than 255 bytes)\n", 3,
     65536},
    {"a long run of blanks between fields", "2.44 100", ' ', 10000, "280\n",
     "viscofit-batch: (standard input):1: Input data is not correct! (a line longer than 4096 bytes)\n", 3,
     65536},
    {"a 100 MB comment is skipped", "# notes ", 'x', 100'000'000, "\n" + DefaultDataText(), "", 0,
     UINT64_MAX},
};

TEST_F(BatchTest, OverlongLinesAreRefusedWithoutReadingThemWhole) {
    for (const BoundedCase& c : boundedCases) {
        GeneratedInput generated(c.head, c.fill, c.length, c.tail);
        // Run takes its standard input as a string, which would have to hold the whole gigabyte,
        // so this test sets up the streams itself.
        std::istream in(&generated);
        std::ostringstream out;
        std::ostringstream err;
        int exitCode;
        {
            // The inner block ends the redirection before stdout.captured is read back.
            StandardOutputRedirect redirect("stdout.captured");
            exitCode = RunBatch({"-"}, in, out, err);
        }
        EXPECT_EQ(err.str(), c.message) << c.name;
        EXPECT_EQ(exitCode, c.exitCode) << c.name;
        EXPECT_LE(generated.BytesRead(), c.mostBytesRead) << c.name;
        if (c.exitCode == 0) {
            EXPECT_EQ(ReadBytes("stdout.captured"), ExpectedDefaultReport()) << c.name;
        }
    }
}

TEST_F(BatchTest, EndlessInputIsRefused) {
    // This input has neither an end nor a line break, so the run finishes only because the field
    // limit stops the reading.
    const BatchRun run = Run({"--stdout", "/dev/zero"});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err,
              "viscofit-batch: /dev/zero:1: Input data is not correct! (a field longer than 255 bytes)\n");
}

TEST(LineReader, KeepsLinesUpToTheBoundAndResumesAfterACutLine) {
    const std::string full(LineReader::MaxBytes, 'a');
    // The first line is exactly at the bound, and its CR LF does not count towards it. The second
    // is two bytes over: it is cut, and the rest is skipped up to its CR. The two CRs in a row
    // enclose an empty line, and the last line needs no line end.
    std::istringstream in(full + "\r\n" + full + "bb\rnext\r\rlast");
    LineReader reader(in);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Line(), full);
    EXPECT_FALSE(reader.Cut());
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Line(), full);
    EXPECT_TRUE(reader.Cut());
    for (const char* expected : {"next", "", "last"}) {
        ASSERT_TRUE(reader.Next());
        EXPECT_EQ(reader.Line(), expected);
        EXPECT_FALSE(reader.Cut());
    }
    EXPECT_FALSE(reader.Next());
}

TEST(LineReader, ReadsTheSameLinesWhateverBlocksTheInputComesIn) {
    const std::string cutLine(LineReader::MaxBytes + 2, 'x');
    // Mixes LF, CR and CR LF. The CR at the very end closes the last line and does not begin
    // another, empty one.
    const std::string input = "first\r\nsecond\rthird\n\n" + cutLine + "\r\nend\r";
    const std::vector<std::pair<std::string, bool>> expected = {
        {"first", false},
        {"second", false},
        {"third", false},
        {"", false},
        {cutLine.substr(0, LineReader::MaxBytes), true},
        {"end", false}};
    // A block of one byte ends every line in a later block than it began, and a CR at a
    // block's end meets its LF in the next one.
    const std::size_t blockSizes[] = {1, 2, 3, 4097, 65536};
    for (const std::size_t blockSize : blockSizes) {
        SCOPED_TRACE(blockSize);
        std::size_t position = 0;
        // Hands out at most blockSize bytes however many are asked for, and 0 once the input is
        // used up, which the reader takes as the end.
        LineReader reader([&](char* data, std::size_t size) {
            const std::size_t count = std::min({size, blockSize, input.size() - position});
            std::copy_n(input.data() + position, count, data);
            position += count;
            return count;
        });
        for (const auto& [line, cut] : expected) {
            ASSERT_TRUE(reader.Next());
            EXPECT_EQ(reader.Line(), line);
            EXPECT_EQ(reader.Cut(), cut);
        }
        EXPECT_FALSE(reader.Next());
    }
}

} // namespace
