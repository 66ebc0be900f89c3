// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/LineReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace viscofit::batch {

// Splits what source_ delivers into lines, one block at a time. Next first reads past what a cut
// line left over, then shows a line that lies within the block in place and gathers one that
// crosses blocks. The positions all count from the start of the current block, so Fill, which
// overwrites it, sets them anew. This constructor keeps a reference to the stream, which must
// outlive the reader.
LineReader::LineReader(std::istream& in)
    : source_([&in](char* data, std::size_t size) {
          in.read(data, static_cast<std::streamsize>(size));
          return static_cast<std::size_t>(in.gcount());
      }) {}

bool LineReader::Next() {
    SkipRestOfLine();
    gathered_.clear();
    line_ = {};
    cut_ = false;
    bool started = false;
    for (;;) {
        // A last line without its line end still counts, as started is then true; input that stops
        // right after a line end gives no extra empty line.
        if (position_ == end_ && !Fill()) {
            line_ = gathered_;
            return started;
        }
        // The flag outlives a Fill, so a CR LF split between two blocks is still one line end.
        if (std::exchange(afterCr_, false) && block_[position_] == '\n') {
            ++position_;
            continue;
        }
        started = true;
        const std::size_t lineEnd = LineEndFrom(position_);
        // gathered_ never grows past MaxBytes, so this cannot wrap. A line of 4096 bytes comes
        // whole; one of 4097 is cut.
        const std::size_t room = MaxBytes - gathered_.size();
        if (lineEnd - position_ > room) {
            // Stop here: the rest is read only if the caller skips it.
            EndLineAt(position_ + room);
            cut_ = true;
            return true;
        }
        if (lineEnd < end_) {
            EndLineAt(lineEnd);
            afterCr_ = block_[position_++] == '\r';
            return true;
        }
        // The line goes on in the next block, which takes this one's place.
        gathered_.append(block_.data() + position_, lineEnd - position_);
        position_ = lineEnd;
    }
}

void LineReader::EndLineAt(std::size_t end) {
    const std::string_view rest(block_.data() + position_, end - position_);
    position_ = end;
    if (gathered_.empty()) {
        line_ = rest;
        return;
    }
    gathered_.append(rest);
    line_ = gathered_;
}

void LineReader::SkipRestOfLine() {
    if (!cut_)
        return;
    for (;;) {
        if (position_ == end_ && !Fill())
            return;
        position_ = LineEndFrom(position_);
        if (position_ < end_) {
            afterCr_ = block_[position_++] == '\r';
            cut_ = false;
            return;
        }
    }
}

bool LineReader::Fill() {
    position_ = 0;
    end_ = source_(block_.data(), block_.size());
    nextLf_ = Find('\n', 0);
    nextCr_ = Find('\r', 0);
    return end_ > 0;
}

// from must not go back within a block. A character the block lacks stays at end_ and is not
// searched for again.
std::size_t LineReader::LineEndFrom(std::size_t from) {
    if (nextLf_ < from)
        nextLf_ = Find('\n', from);
    if (nextCr_ < from)
        nextCr_ = Find('\r', from);
    return std::min(nextLf_, nextCr_);
}

std::size_t LineReader::Find(char c, std::size_t from) const {
    const void* found = std::memchr(block_.data() + from, c, end_ - from);
    return found == nullptr ? end_
                            : static_cast<std::size_t>(static_cast<const char*>(found) - block_.data());
}

} // namespace viscofit::batch
