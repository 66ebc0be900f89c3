// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace viscofit::batch {

// A line of a data file that cannot be read; what() says why.
class MalformedLineError : public std::runtime_error {
public:
    MalformedLineError(std::size_t line, const std::string& reason)
        : std::runtime_error(reason), line_(line) {}
    std::size_t line() const noexcept { return line_; }

private:
    std::size_t line_;
};

} // namespace viscofit::batch
