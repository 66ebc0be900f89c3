// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

namespace viscofit::base {

// A fixed array indexed from 1, as the fit's rows, columns and equations are counted.
// An index outside 1..N stops the program rather than touch memory beyond the array.
template <typename T, std::size_t N> class OneBased {
public:
    constexpr T& operator[](std::size_t i) { return items_[Offset(i)]; }
    constexpr const T& operator[](std::size_t i) const { return items_[Offset(i)]; }

    static constexpr std::size_t Size() { return N; }

    friend bool operator==(const OneBased&, const OneBased&) = default;

private:
    static constexpr std::size_t Offset(std::size_t i) {
        if (i - 1 >= N)
            __builtin_trap();
        return i - 1;
    }

    std::array<T, N> items_{};
};

} // namespace viscofit::base
