// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/DataSetReader.h"

#include "base/TextCopy.h"
#include "batch/FieldSplitter.h"
#include "batch/LineReader.h"
#include "engine/WindowContract.h"
#include "report/NumberConversions.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace viscofit::batch {

using namespace viscofit::base;
using namespace viscofit::report;

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsComment(std::string_view line) {
    // Not find_first_not_of, which searches the set of blanks once for every byte.
    const auto first = std::find_if(line.begin(), line.end(), [](char c) { return c != ' ' && c != '\t'; });
    return first != line.end() && *first == '#';
}

// Column names, not a measurement whose first row has a typo: no field may be a number.
bool IsColumnNames(const std::vector<std::string_view>& fields, char decimalSeparator) {
    return std::none_of(fields.begin(), fields.end(), [&](std::string_view field) {
        return ParseRealIfNumber(field, decimalSeparator).has_value();
    });
}

std::string FieldTooLong() {
    return "a field longer than " + std::to_string(TextCopy::Capacity) + " bytes";
}

// A line past what three fields and their separators need is refused without reading it to
// its end. Its first bytes usually show the field that made it so long.
MalformedLineError LongLineError(std::size_t line, std::string_view firstBytes, char decimalSeparator) {
    const std::vector<std::string_view> fields = SplitFields(firstBytes, decimalSeparator != ',');
    if (std::any_of(fields.begin(), fields.end(),
                    [](std::string_view field) { return field.size() > TextCopy::Capacity; }))
        return MalformedLineError(line, FieldTooLong());
    return MalformedLineError(line, "a line longer than " + std::to_string(LineReader::MaxBytes) + " bytes");
}

// Throws where the fields are not a measurement's.
void CheckRow(std::size_t line, const std::vector<std::string_view>& fields) {
    if (fields.size() != 3)
        throw MalformedLineError(line, std::to_string(fields.size()) +
                                           (fields.size() == 1 ? " field" : " fields") +
                                           " where viscosity, shear rate and temperature are expected");
    // A longer text would be cut to what a cell holds and so read as another number.
    for (std::string_view field : fields) {
        if (field.size() > TextCopy::Capacity)
            throw MalformedLineError(line, FieldTooLong());
    }
}

DataSet ReadLines(LineReader& reader, char decimalSeparator) {
    DataSet data;
    // Most data sets fit the window's grid; those grow from there.
    data.rows.reserve(engine::GridRows);
    std::size_t lineNumber = 0;
    bool firstFieldsLine = true;
    std::vector<std::string_view> fields;
    // A measurement's three, or column names of a word or two each; more only on a line that
    // is refused.
    fields.reserve(8);
    while (reader.Next()) {
        ++lineNumber;
        std::string_view text = reader.Line();
        if (lineNumber == 1 && text.starts_with(ByteOrderMark))
            text.remove_prefix(ByteOrderMark.size());
        if (IsComment(text))
            continue;
        if (reader.Cut())
            throw LongLineError(lineNumber, text, decimalSeparator);
        SplitFields(text, decimalSeparator != ',', fields);
        if (fields.empty())
            continue;
        if (std::exchange(firstFieldsLine, false) && IsColumnNames(fields, decimalSeparator))
            continue;
        CheckRow(lineNumber, fields);
        ++data.count;
        if (data.count <= DataSetCapacity)
            data.rows.emplace_back(lineNumber, fields[0], fields[1], fields[2]);
        else if (data.count == DataSetCapacity + 1)
            data.firstLineBeyondCapacity = lineNumber;
    }
    return data;
}

} // namespace

DataSet ReadDataSet(std::istream& in, char decimalSeparator) {
    LineReader reader(in);
    return ReadLines(reader, decimalSeparator);
}

DataSet ReadDataSet(const LineReader::Source& source, char decimalSeparator) {
    LineReader reader(source);
    return ReadLines(reader, decimalSeparator);
}

} // namespace viscofit::batch
