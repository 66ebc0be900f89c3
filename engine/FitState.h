// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record through which a calculation runs. The calculation command fills the text copies
// and the data set, the normal equations fill the design matrix and the centred system,
// GaussSolve the slopes, the fitted values the intercept and the per-row results, and the
// results file reads what it prints. Every step is handed the record it works on; the window
// program keeps one for its whole run. A record starts zero and is never reset: each
// calculation overwrites only what it reaches, rows 1..DataCount of the per-row arrays.
// Indices count from 1: rows 1..40, design columns 1..6, equations 1..5.
//
// The window's record, FitStateRecord, holds its 40 rows in fixed arrays. A GrowingFitRecord
// has the same fields with as many rows as its data set, up to GrowingRows::Capacity: the
// steps of the fit are templates over the record, run with the same operations in the same
// order on either, so that the same rows give the same bits.
//
// A record may weigh its rows: the fit then minimises the sum of each row's weight times its
// squared residual of ln η. The window's rows all weigh 1, and a record holds no weights then;
// weights of exactly 1 give the bits of no weights, as each enters the sums as a factor of 1.

#include "base/CompactTextCopy.h"
#include "base/GrowingOneBased.h"
#include "base/OneBased.h"
#include "base/TextCopy.h"
#include "base/TextFile.h"
#include "engine/WindowContract.h"

#include <cstdint>
#include <initializer_list>

namespace viscofit::engine {

inline constexpr std::size_t MaxRows = GridRows;
inline constexpr std::size_t DesignColumns = 6;
inline constexpr std::size_t Equations = 5;

using DesignRow = base::OneBased<double, DesignColumns>;
using NormalMatrix = base::OneBased<DesignRow, Equations>;
using EquationVector = base::OneBased<double, Equations>;

// How a record holds its rows: the window's grid of 40, always all there.
struct WindowRows {
    template <typename T> using Array = base::OneBased<T, GridRows>;
    using Count = std::uint8_t;
    using Text = base::TextCopy;
    static constexpr std::size_t Capacity = GridRows;
    static constexpr bool Grows = false;
};

// As many rows as the data set has, sized by SizeRows once the count is known.
struct GrowingRows {
    template <typename T> using Array = base::GrowingOneBased<T>;
    using Count = std::uint32_t;
    using Text = base::CompactTextCopy;
    static constexpr std::size_t Capacity = 100'000;
    static constexpr bool Grows = true;
};

using RowReals = WindowRows::Array<double>;
using RowTexts = WindowRows::Array<base::TextCopy>;

// Everything the fit writes, from the design matrix to the per-row differences: one value, so
// that it can be kept and put back whole.
template <typename Rows> struct FitOutputsOf {
    typename Rows::template Array<DesignRow> Design;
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
    typename Rows::template Array<double> FittedLog;
    typename Rows::template Array<double> FittedViscosity;
    typename Rows::template Array<double> Difference;
    typename Rows::template Array<double> DifferencePercent;

    friend bool operator==(const FitOutputsOf&, const FitOutputsOf&) = default;
};

template <typename Rows> struct FitRecordOf {
    using RowStorage = Rows;

    base::TextCopy CountText;
    typename Rows::template Array<typename Rows::Text> ViscosityText;
    typename Rows::template Array<typename Rows::Text> ShearRateText;
    typename Rows::template Array<typename Rows::Text> TemperatureText;

    typename Rows::Count DataCount = 0;
    typename Rows::template Array<double> Viscosity;
    typename Rows::template Array<double> ShearRate;
    typename Rows::template Array<double> Temperature;
    // Rows 1..DataCount, each above 0; empty where every row weighs 1.
    base::GrowingOneBased<double> Weight;

    FitOutputsOf<Rows> Fit;

    base::TextCopy ResultFileName;
    base::TextFile ResultFile;

    std::uint8_t ClearConfirmed = 0;
};

using FitOutputs = FitOutputsOf<WindowRows>;
using FitStateRecord = FitRecordOf<WindowRows>;
using GrowingFitOutputs = FitOutputsOf<GrowingRows>;
using GrowingFitRecord = FitRecordOf<GrowingRows>;

// Gives a growing record rows 1..count in every per-row array; the window's record has its 40
// always.
template <typename Rows> void SizeRows(FitRecordOf<Rows>& state, std::size_t count) {
    if constexpr (Rows::Grows) {
        for (auto* texts : {&state.ViscosityText, &state.ShearRateText, &state.TemperatureText})
            texts->Resize(count);
        FitOutputsOf<Rows>& fit = state.Fit;
        fit.Design.Resize(count);
        for (auto* reals : {&state.Viscosity, &state.ShearRate, &state.Temperature, &fit.FittedLog,
                            &fit.FittedViscosity, &fit.Difference, &fit.DifferencePercent})
            reals->Resize(count);
    }
}

// The weight of row i, and the sum of the weights of rows 1..rows, taken in order.
template <typename Rows> long double WeightOf(const FitRecordOf<Rows>& state, std::size_t i) {
    return state.Weight.Size() == 0 ? 1.0L : static_cast<long double>(state.Weight[i]);
}
template <typename Rows> long double TotalWeight(const FitRecordOf<Rows>& state, std::size_t rows) {
    if (state.Weight.Size() == 0)
        return static_cast<long double>(rows);
    long double total = 0.0L;
    for (std::size_t i = 1; i <= rows; ++i)
        total += state.Weight[i];
    return total;
}

} // namespace viscofit::engine
