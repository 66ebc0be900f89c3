// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the measurements of one input: plain text with one measurement per line, the
// viscosity, shear rate and temperature in this order (SplitFields says how the fields are
// separated; a comma separates only while decimalSeparator is not a comma). Lines end
// in LF, CR LF or a lone CR; a UTF-8 byte-order mark before the first line is skipped, and
// so are blank lines, lines whose first non-blank character is '#', and a first line of
// column names: one none of whose fields ParseReal accepts as a number. The field texts are
// kept as read; whether they are numbers above zero is the calculation command's check.

#include "batch/LineReader.h"
#include "engine/FitState.h"

#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace viscofit::batch {

struct DataRow {
    // The texts are copied into the row where it is made, as emplace_back makes it in place.
    DataRow(std::size_t lineNumber, std::string_view viscosityText, std::string_view shearRateText,
            std::string_view temperatureText)
        : line(lineNumber), viscosity(viscosityText), shearRate(shearRateText), temperature(temperatureText) {
    }

    std::size_t line; // in the input, counted from 1
    std::string viscosity;
    std::string shearRate;
    std::string temperature;
};

// The most measurements a data set holds, as many as a growing fit record takes.
inline constexpr std::size_t DataSetCapacity = engine::GrowingRows::Capacity;

struct DataSet {
    // The first DataSetCapacity measurements; the later ones are only counted.
    std::vector<DataRow> rows;
    std::size_t count = 0;
    // The line of the first measurement beyond DataSetCapacity, 0 when there is none.
    std::size_t firstLineBeyondCapacity = 0;
};

// A line that is not a measurement; what() says why.
class MalformedLineError : public std::runtime_error {
public:
    MalformedLineError(std::size_t line, const std::string& reason)
        : std::runtime_error(reason), line_(line) {}
    std::size_t line() const noexcept { return line_; }

private:
    std::size_t line_;
};

// Reads to the end of the input, in memory that grows with the measurements it keeps and not
// with comments, blank lines or measurements beyond DataSetCapacity. Throws
// MalformedLineError for a line with other than three fields, with a field longer than a cell
// holds, or longer than LineReader::MaxBytes (a comment may be longer); such a line is not read
// to its end. A read failure leaves the stream bad.
DataSet ReadDataSet(std::istream& in, char decimalSeparator);
// The same from a source of bytes, whose failure is its own to tell.
DataSet ReadDataSet(const LineReader::Source& source, char decimalSeparator);

} // namespace viscofit::batch
