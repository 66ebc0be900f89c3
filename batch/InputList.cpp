// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/InputList.h"

#include "batch/BatchOptions.h"

#include <array>
#include <climits>
#include <string_view>

namespace viscofit::batch {

using namespace viscofit::report;

namespace {

void Add(std::string& name, std::vector<std::string>& inputs) {
    if (name.empty())
        throw UsageError("empty input name in the list of inputs");
    inputs.push_back(std::move(name));
    name.clear();
}

} // namespace

void ReadInputList(std::istream& list, bool nullSeparated, std::vector<std::string>& inputs) {
    const char end = nullSeparated ? '\0' : '\n';
    std::string name;
    // Read a block at a time: a read of each byte costs more than the rest of the work on it.
    std::array<char, 16384> block;
    while (list.read(block.data(), block.size()) || list.gcount() > 0) {
        for (const char c : std::string_view(block.data(), static_cast<std::size_t>(list.gcount()))) {
            if (c == end) {
                Add(name, inputs);
            } else if (name.size() == PATH_MAX) {
                throw UsageError("a name longer than " + std::to_string(PATH_MAX) +
                                 " bytes in the list of inputs");
            } else {
                name.push_back(c);
            }
        }
    }
    if (!name.empty())
        Add(name, inputs);
}

} // namespace viscofit::batch
