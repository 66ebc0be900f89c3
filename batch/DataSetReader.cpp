// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/DataSetReader.h"

#include "base/TextCopy.h"
#include "batch/FieldSplitter.h"
#include "batch/LineReader.h"
#include "engine/WindowContract.h"
#include "report/NumberConversions.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <stdexcept>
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

// Where each column is among a line's fields.
struct FieldPlaces {
    explicit FieldPlaces(const ColumnLayout& layout)
        : viscosity(*layout.IndexOf(DataColumn::Viscosity)),
          shearRate(*layout.IndexOf(DataColumn::ShearRate)),
          temperature(*layout.IndexOf(DataColumn::Temperature)), exclude(layout.IndexOf(DataColumn::Exclude)),
          weight(layout.IndexOf(DataColumn::Weight)),
          standardDeviation(layout.IndexOf(DataColumn::StandardDeviation)), columns(layout.columns.size()),
          required(layout.RequiredFields()), reasonTakesTheRest(exclude && *exclude + 1 == columns) {}

    std::size_t viscosity;
    std::size_t shearRate;
    std::size_t temperature;
    std::optional<std::size_t> exclude;
    std::optional<std::size_t> weight;
    std::optional<std::size_t> standardDeviation;
    std::size_t columns;
    std::size_t required;
    // The exclude column is the last, so a reason of several words may run to the line's end.
    bool reasonTakesTheRest;
};

std::string FieldCountText(std::size_t fields, const ColumnLayout& layout) {
    std::string text = std::to_string(fields) + (fields == 1 ? " field" : " fields") + " where " +
                       ColumnsInWords(layout.columns) + " are expected";
    if (layout.line == 0 && fields > layout.columns.size())
        text += "; more columns need a first line naming them: " + std::string(ColumnNameList);
    return text;
}

// Throws where the fields are not a measurement's.
void CheckRow(std::size_t line, const std::vector<std::string_view>& fields, const ColumnLayout& layout,
              const FieldPlaces& places) {
    if (fields.size() < places.required || (fields.size() > places.columns && !places.reasonTakesTheRest))
        throw MalformedLineError(line, FieldCountText(fields.size(), layout));
    // A longer text would be cut to what a cell holds and so read as another number.
    for (std::string_view field : fields) {
        if (field.size() > TextCopy::Capacity)
            throw MalformedLineError(line, FieldTooLong());
    }
}

double WeightOfField(std::size_t line, std::string_view text, bool standardDeviation, char decimalSeparator) {
    const std::string what = standardDeviation ? "an sd" : "a weight";
    if (text.empty())
        throw MalformedLineError(line, standardDeviation ? "no sd" : "no weight");
    const std::optional<long double> value = ParseRealIfNumber(text, decimalSeparator);
    if (!value || !(*value > 0.0L) || !std::isfinite(*value))
        throw MalformedLineError(line, what + " that is not a number above 0");
    const auto weight = static_cast<double>(standardDeviation ? 1.0L / (*value * *value) : *value);
    if (!(weight > 0.0) || !std::isfinite(weight))
        throw MalformedLineError(line, standardDeviation ? "an sd whose weight 1/sd² is beyond a double"
                                                         : "a weight beyond a double");
    return weight;
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
    });
}

// An exclude field: empty or a "no" keeps the row; a plain mark or any other text, its reason,
// leaves it out.
void MarkExclusion(DataRow& row, std::string_view text) {
    if (IsOneOf(text, {"", "no", "n", "0", "false", "-"}))
        return;
    row.excluded = true;
    if (!IsOneOf(text, {"x", "yes", "y", "1", "true", "*"}))
        row.reason = text;
}

// The fields from the exclude column on, as one text with a blank between them.
std::string_view ReasonText(std::string_view line, const std::vector<std::string_view>& fields,
                            std::size_t from) {
    if (from >= fields.size())
        return {};
    const char* begin = fields[from].data();
    const char* end = fields.back().data() + fields.back().size();
    return from + 1 == fields.size() ? fields[from]
                                     : line.substr(static_cast<std::size_t>(begin - line.data()),
                                                   static_cast<std::size_t>(end - begin));
}

void AddRow(DataSet& data, std::size_t line, std::string_view text,
            const std::vector<std::string_view>& fields, const FieldPlaces& places, char decimalSeparator) {
    DataRow& row = data.rows.emplace_back(line, fields[places.viscosity], fields[places.shearRate],
                                          fields[places.temperature]);
    if (places.columns == 3)
        return;
    const auto field = [&](std::size_t place) {
        return place < fields.size() ? fields[place] : std::string_view();
    };
    if (places.weight)
        row.weight = WeightOfField(line, field(*places.weight), false, decimalSeparator);
    if (places.standardDeviation)
        row.weight = WeightOfField(line, field(*places.standardDeviation), true, decimalSeparator);
    if (places.exclude)
        MarkExclusion(row, places.reasonTakesTheRest ? ReasonText(text, fields, *places.exclude)
                                                     : field(*places.exclude));
}

DataSet ReadLines(LineReader& reader, char decimalSeparator) {
    DataSet data;
    // Most data sets fit the window's grid; those grow from there.
    data.rows.reserve(engine::GridRows);
    std::size_t lineNumber = 0;
    bool firstFieldsLine = true;
    FieldPlaces places(data.columns);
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
        if (std::exchange(firstFieldsLine, false) && IsColumnNames(fields, decimalSeparator)) {
            std::optional<ColumnLayout> named;
            try {
                named = ColumnLayoutNamed(fields);
            } catch (const std::invalid_argument& error) {
                throw MalformedLineError(lineNumber, error.what());
            }
            if (named) {
                data.columns = std::move(*named);
                data.columns.line = lineNumber;
                places = FieldPlaces(data.columns);
                data.weighted = places.weight || places.standardDeviation;
            }
            continue;
        }
        CheckRow(lineNumber, fields, data.columns, places);
        ++data.count;
        if (data.count <= DataSetCapacity)
            AddRow(data, lineNumber, text, fields, places, decimalSeparator);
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
