// SPDX-License-Identifier: GPL-3.0-or-later
// viscofit-batch's data-file reader and its field splitter on any bytes. The first byte chooses
// the decimal separator (bit 0: ',' instead of '.', which makes a comma a field separator no
// more); the rest is the file. The reader keeps at most DataSetCapacity rows, in line order, each field no
// longer than a cell holds (an empty one is a cell left empty), and counts the rest; the splitter's fields
// are pieces of the line with no separator or blank inside and no empty field at the end.

#include "FuzzCheck.h"

#include "base/TextCopy.h"
#include "batch/DataSetReader.h"
#include "batch/FieldSplitter.h"

#include <sstream>
#include <string>

using namespace viscofit::base;
using namespace viscofit::batch;

namespace {

void CheckDataSet(const std::string& text, char separator) {
    std::istringstream in(text);
    try {
        const DataSet data = ReadDataSet(in, separator);
        FuzzCheck(data.rows.size() == std::min(data.count, DataSetCapacity),
                  "the first measurements are kept");
        FuzzCheck((data.firstLineBeyondCapacity != 0) == (data.count > DataSetCapacity),
                  "the line of the first measurement too many is known exactly when there is one");
        std::size_t previous = 0;
        for (const DataRow& row : data.rows) {
            FuzzCheck(row.line > previous, "rows are kept in line order");
            previous = row.line;
            for (const std::string* field : {&row.viscosity, &row.shearRate, &row.temperature})
                FuzzCheck(field->size() <= TextCopy::Capacity, "a field fits in a cell", *field);
        }
        FuzzCheck(data.firstLineBeyondCapacity == 0 || data.firstLineBeyondCapacity > previous,
                  "the first measurement too many comes after the kept ones");
    } catch (const MalformedLineError& error) {
        FuzzCheck(error.line() >= 1, "a malformed line has a number");
    }
}

void CheckFields(std::string_view line, bool commaSeparates) {
    const std::vector<std::string_view> fields = SplitFields(line, commaSeparates);
    for (const std::string_view field : fields) {
        FuzzCheck(field.data() >= line.data() && field.data() + field.size() <= line.data() + line.size(),
                  "a field is a piece of its line");
        for (const char c : field)
            FuzzCheck(c != ' ' && c != '\t' && c != ';' && (!commaSeparates || c != ','),
                      "no separator or blank inside a field", field);
    }
    FuzzCheck(fields.empty() || !fields.back().empty(), "no empty field at the end");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) != 0 ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckDataSet(text, separator);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        CheckFields(rest.substr(0, end), separator == '.');
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return 0;
}
