// SPDX-License-Identifier: GPL-3.0-or-later
// viscofit-batch's list of inputs (--files-from, -0) on any bytes. The first byte chooses the
// end of a name (bit 0: NUL instead of a line end); the rest is the list. The names read, each
// with its end, make the list again, the last one's end optional; a list that is refused has an
// empty name or one longer than a path, and nothing else ends the reading.

#include "FuzzCheck.h"

#include "batch/BatchOptions.h"
#include "batch/InputList.h"

#include <climits>
#include <sstream>
#include <string>
#include <vector>

using namespace viscofit::batch;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool nullSeparated = (data[0] & 1) != 0;
    const char end = nullSeparated ? '\0' : '\n';
    const std::string list(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::istringstream in(list);
    std::vector<std::string> names;
    try {
        ReadInputList(in, nullSeparated, names);
    } catch (const UsageError&) {
        const bool emptyName = list.starts_with(end) || list.find(std::string(2, end)) != std::string::npos;
        bool longName = false;
        std::size_t start = 0;
        for (std::size_t at = list.find(end); start <= list.size(); at = list.find(end, start)) {
            longName = longName || (at == std::string::npos ? list.size() : at) - start > PATH_MAX;
            if (at == std::string::npos)
                break;
            start = at + 1;
        }
        FuzzCheck(emptyName || longName, "only an empty or too long name is refused");
        return 0;
    }
    std::string again;
    for (const std::string& name : names) {
        FuzzCheck(!name.empty() && name.find(end) == std::string::npos && name.size() <= PATH_MAX,
                  "a name is whole", name);
        again += name + end;
    }
    FuzzCheck(again == list || again == list + end, "the names make the list again");
    return 0;
}
