// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rows of a 40-row report, as the report benchmarks write them.

#include "report/ResultsFile.h"

#include <vector>

inline std::vector<viscofit::report::ReportRow> FortyReportRows() {
    std::vector<viscofit::report::ReportRow> rows;
    for (int i = 1; i <= 40; ++i)
        rows.push_back({100.0 * i, 250.0 + i, 1.0 / i, 1.01 / i, -0.99});
    return rows;
}
