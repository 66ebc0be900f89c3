// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "batch/ViscosityUnit.h"
#include "report/ReportFormat.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace viscofit::batch {

// Which models each input is fitted to.
enum class ModelChoice { SecondOrder, CrossWlf, Both };

// The measurements on the lines first to last of an input, counted from 1 as messages count them.
struct RowRange {
    std::size_t first;
    std::size_t last;
};

// What the rows' weights are of: relative, of the residuals of ln η the fit squares; absolute, of
// the residuals of η, which make the weights of ln η η² times as large (η − η̂ ≈ η·(ln η − ln η̂)).
enum class WeightsMeaning { Relative, Absolute };

struct BatchOptions {
    std::vector<std::string> inputs;      // "-" is standard input
    std::optional<std::string> filesFrom; // a list of more inputs; "-" is standard input
    bool nullSeparatedList = false;       // the list's names end in NUL rather than LF
    std::optional<std::string> output;    // -o, only with one input; "-" is standard output
    bool everyReportToStandardOutput = false;
    std::optional<char> decimalSeparator;
    std::optional<report::ReportEncoding> encoding;
    bool plot = false;                   // --plot: an SVG picture of each fit
    std::optional<std::string> plotName; // --plot=FILE, only with one input
    std::optional<std::string> summary;  // --summary FILE, "-" is standard output
    bool stats = false;                  // --stats: the fit's figures on standard error
    unsigned jobs = 0;                   // inputs fitted at the same time; 0 is one per processor
    ModelChoice model = ModelChoice::SecondOrder;
    std::optional<double> d2Kelvin; // --d2, the Cross-WLF reference temperature
    std::optional<double> a2Kelvin; // --a2 KELVIN; absent with a2Free or for the usual 51.6 K
    bool a2Free = false;            // --a2 free
    // The unit --viscosity-unit gives; else the input's column names give it, or gf·s/cm².
    std::optional<ViscosityUnit> viscosityUnit;
    std::vector<RowRange> excludedRows; // --exclude-rows, of every input
    WeightsMeaning weights = WeightsMeaning::Relative;
    bool help = false;
    bool version = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments after the program name. Throws UsageError for an unknown option, a missing
// or malformed option value, no input and no list of inputs (unless --help or --version
// is given), or a Cross-WLF fit without --d2.
BatchOptions ParseBatchOptions(const std::vector<std::string>& arguments);

} // namespace viscofit::batch
