// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/InputList.h"

#include "batch/BatchOptions.h"

#include <climits>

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
    for (char c; list.get(c);) {
        if (c == end) {
            Add(name, inputs);
        } else if (name.size() == PATH_MAX) {
            throw UsageError("a name longer than " + std::to_string(PATH_MAX) +
                             " bytes in the list of inputs");
        } else {
            name.push_back(c);
        }
    }
    if (!name.empty())
        Add(name, inputs);
}

} // namespace viscofit::batch
