// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the measurements of one input: plain text with one measurement per line, the
// viscosity, shear rate and temperature in this order (SplitFields says how the fields are
// separated; a comma separates only while decimalSeparator is not a comma). Lines end
// in LF, CR LF or a lone CR; a UTF-8 byte-order mark before the first line is skipped, and
// so are blank lines, lines whose first non-blank character is '#', and a first line of
// column names: one none of whose fields ParseReal accepts as a number. Such a line may name
// the columns in another order and add an exclude column and a weight or sd column
// (ColumnNames.h says how). The field texts of a measurement are kept as read; whether they
// are numbers above zero is the calculation command's check. A weight or sd is read here.
#include "batch/ColumnNames.h"
#include "batch/LineReader.h"
#include "batch/MalformedLineError.h"
#include "engine/FitState.h"

#include <cstddef>
#include <istream>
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
    // Of the row's squared residual of ln η in the fit: the weight column's, or 1/sd² from the sd
    // column; 1 without either.
    double weight = 1.0;
    // Left out of the fit, by the exclude column or by the caller.
    bool excluded = false;
    // Why, as the exclude field gives it; empty for a plain mark (x, yes).
    std::string reason;
};

// The most measurements a data set holds, as many as a growing fit record takes.
inline constexpr std::size_t DataSetCapacity = engine::GrowingRows::Capacity;

struct DataSet {
    // The first DataSetCapacity measurements; the later ones are only counted.
    std::vector<DataRow> rows;
    std::size_t count = 0;
    // The line of the first measurement beyond DataSetCapacity, 0 when there is none.
    std::size_t firstLineBeyondCapacity = 0;
    // As the first line names them, or the usual three.
    ColumnLayout columns;
    // The rows' weights are to be fitted: there is a weight or sd column, or the caller gave weights.
    bool weighted = false;
};

// Reads to the end of the input, in memory that grows with the measurements it keeps and not
// with comments, blank lines or measurements beyond DataSetCapacity. Throws
// MalformedLineError for column names that cannot be read, a line with other fields than the
// columns (an exclude field at the end may be left out, and when exclude is the last column,
// what follows is its reason), with a field longer than a cell holds, or longer than
// LineReader::MaxBytes (a comment may be longer), which is not read to its end, and for a weight
// or sd that is not a number above 0 (or whose 1/sd² is not). A read failure leaves the stream
// bad.
DataSet ReadDataSet(std::istream& in, char decimalSeparator);
// The same from a source of bytes, whose failure is its own to tell.
DataSet ReadDataSet(const LineReader::Source& source, char decimalSeparator);

} // namespace viscofit::batch
