// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

namespace viscofit::base {

// OneBased for as many items as a data set brings: sized once by Resize, indexed from 1, and
// stopping the program at an index outside 1..Size() as OneBased does.
template <typename T> class GrowingOneBased {
public:
    T& operator[](std::size_t i) { return items_[Offset(i)]; }
    const T& operator[](std::size_t i) const { return items_[Offset(i)]; }

    std::size_t Size() const { return items_.size(); }
    // Items that stay keep their values; new ones start zero.
    void Resize(std::size_t size) { items_.resize(size); }

    friend bool operator==(const GrowingOneBased&, const GrowingOneBased&) = default;

private:
    std::size_t Offset(std::size_t i) const {
        if (i - 1 >= items_.size())
            __builtin_trap();
        return i - 1;
    }

    std::vector<T> items_;
};

} // namespace viscofit::base
