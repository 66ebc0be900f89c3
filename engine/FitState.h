// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record through which a calculation runs. The calculation command fills the text copies
// and the data set, the normal equations fill the design matrix and the centred system,
// GaussSolve the slopes, the fitted values the intercept and the per-row results, and the
// results file reads what it prints. Every step is handed the record it works on; the window
// program keeps one for its whole run. A record starts zero and is never reset: each
// calculation overwrites only what it reaches, rows 1..DataCount of the per-row arrays.
// Indices count from 1: rows 1..40, design columns 1..6, equations 1..5.

#include "base/OneBased.h"
#include "base/TextCopy.h"
#include "base/TextFile.h"
#include "engine/WindowContract.h"

#include <cstdint>

namespace viscofit::engine {

inline constexpr std::size_t MaxRows = GridRows;
inline constexpr std::size_t DesignColumns = 6;
inline constexpr std::size_t Equations = 5;

using RowReals = base::OneBased<double, MaxRows>;
using RowTexts = base::OneBased<base::TextCopy, MaxRows>;
using DesignRow = base::OneBased<double, DesignColumns>;
using NormalMatrix = base::OneBased<DesignRow, Equations>;
using EquationVector = base::OneBased<double, Equations>;

// Everything the fit writes, from the design matrix to the per-row differences: one value, so
// that it can be kept and put back whole.
struct FitOutputs {
    base::OneBased<DesignRow, MaxRows> Design;
    DesignRow ColumnSum;
    DesignRow ColumnMean;
    NormalMatrix Normal;
    EquationVector NormalRhs;

    std::uint8_t PivotCount = 0;
    std::uint8_t UnknownCount = 0;
    bool SolveOk = false;

    EquationVector Slope;
    double SlopeMeanSum = 0.0;
    double Intercept = 0.0;
    RowReals FittedLog;
    RowReals FittedViscosity;
    RowReals Difference;
    RowReals DifferencePercent;

    friend bool operator==(const FitOutputs&, const FitOutputs&) = default;
};

struct FitStateRecord {
    base::TextCopy CountText;
    RowTexts ViscosityText;
    RowTexts ShearRateText;
    RowTexts TemperatureText;

    std::uint8_t DataCount = 0;
    RowReals Viscosity;
    RowReals ShearRate;
    RowReals Temperature;

    FitOutputs Fit;

    base::TextCopy ResultFileName;
    base::TextFile ResultFile;

    std::uint8_t ClearConfirmed = 0;
};

} // namespace viscofit::engine
