// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data set with the fit quality figures an independent calculation gives for it.

#include <cstddef>
#include <vector>

struct QualityRow {
    double viscosity;
    double shearRate;
    double temperature;
};

struct ExpectedQuality {
    long double rSquared;
    long double adjustedRSquared;
    long double residualStandardError;
    long double rmsDifferencePercent;
    long double maxAbsDifferencePercent;
    std::size_t maxDifferenceRow;
    long double coefficients[6]; // A0, A1, A11, A2, A22, A12 of the exact least-squares solution
    long double standardErrors[6];
    long double tQuantile;
    long double conditionNumber;
};

struct FitQualityCase {
    const char* name;
    std::vector<QualityRow> rows;
    ExpectedQuality expected;
};
