// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/FittedRows.h"

#include "batch/ShownName.h"
#include "report/NumberConversions.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace viscofit::batch {

using namespace viscofit::report;

namespace {

// The most runs of lines a block of figures names; the rest are counted.
constexpr std::size_t MostNamedRuns = 10;

void MarkLines(DataSet& data, const RowRange& range) {
    auto row = std::lower_bound(data.rows.begin(), data.rows.end(), range.first,
                                [](const DataRow& r, std::size_t line) { return r.line < line; });
    if (row == data.rows.end() || row->line > range.last)
        throw MalformedLineError(range.first,
                                 range.first == range.last
                                     ? "--exclude-rows names this line, which holds no measurement"
                                     : "--exclude-rows names lines " + std::to_string(range.first) + " to " +
                                           std::to_string(range.last) + ", which hold no measurement");
    for (; row != data.rows.end() && row->line <= range.last; ++row)
        row->excluded = true;
}

} // namespace

// All ranges are marked before any row is removed. Otherwise, with 2 to 5 followed by 4, the
// second range would find its row gone and throw.
std::vector<DataRow> TakeOutExcludedRows(DataSet& data, const std::vector<RowRange>& ranges) {
    // Rows beyond the capacity are not kept, so a range naming them would seem to hold no
    // measurement. The data stay as they are and Fit reports the excess.
    if (data.firstLineBeyondCapacity != 0)
        return {};
    for (const RowRange& range : ranges)
        MarkLines(data, range);
    std::vector<DataRow> leftOut;
    // Stable, so both groups stay in line order, which LeftOutText needs to find its runs.
    const auto kept = std::stable_partition(data.rows.begin(), data.rows.end(),
                                            [](const DataRow& row) { return !row.excluded; });
    std::move(kept, data.rows.end(), std::back_inserter(leftOut));
    data.rows.erase(kept, data.rows.end());
    data.count -= leftOut.size();
    return leftOut;
}

// Turns weights of residuals in η into weights of residuals in ln η. A small change in ln η is the
// change in η divided by η, so the weight is multiplied by η²: weight 2 at η = 10 becomes 200.
void WeighLogViscosities(DataSet& data, WeightsMeaning meaning, char decimalSeparator) {
    if (meaning == WeightsMeaning::Relative)
        return;
    data.weighted = true;
    for (DataRow& row : data.rows) {
        const std::optional<long double> viscosity = ParseRealIfNumber(row.viscosity, decimalSeparator);
        // Such a row keeps its weight, and the calculation command's own check refuses it.
        if (!viscosity || !(*viscosity > 0.0L) || !std::isfinite(*viscosity))
            continue;
        // The product can leave the range of a double at either end: weight 1 with η = 1e200 would
        // need 1e400.
        const auto weight = static_cast<double>(row.weight * *viscosity * *viscosity);
        if (!(weight > 0.0) || !std::isfinite(weight))
            throw MalformedLineError(row.line,
                                     "a viscosity whose absolute weight, weight × η², is beyond a double");
        row.weight = weight;
    }
}

std::string LeftOutText(const std::vector<DataRow>& leftOut) {
    if (leftOut.empty())
        return {};
    std::string text = std::to_string(leftOut.size()) +
                       (leftOut.size() == 1 ? " measurement" : " measurements") + " left out of the fit: ";
    std::size_t runs = 0;
    for (std::size_t i = 0; i < leftOut.size();) {
        // A run of lines one after the other, left out for the same reason.
        std::size_t end = i + 1;
        while (end < leftOut.size() && leftOut[end].line == leftOut[end - 1].line + 1 &&
               leftOut[end].reason == leftOut[i].reason)
            ++end;
        // The number given here is of measurements, not of runs.
        if (runs == MostNamedRuns) {
            text += ", and " + std::to_string(leftOut.size() - i) + " more";
            break;
        }
        text += runs++ == 0 ? "" : ", ";
        text += end - i == 1 ? "line " + std::to_string(leftOut[i].line)
                             : "lines " + std::to_string(leftOut[i].line) + " to " +
                                   std::to_string(leftOut[end - 1].line);
        if (!leftOut[i].reason.empty())
            text += " (" + ShownName(leftOut[i].reason) + ")";
        i = end;
    }
    return text;
}

} // namespace viscofit::batch
