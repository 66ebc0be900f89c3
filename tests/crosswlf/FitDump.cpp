// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the recovery tests' data sets with the fits of them, for tools/crosswlf-reference.py to
// fit again apart from this program and compare. One block per data set:
//
//     set NAME fixed|free
//     d2 K          a2 K (the value of a fixed A2, the one the data were made with otherwise)
//     row η γ̇ T     one line per measurement (Pa·s, 1/s, °C)
//     estimate …    and "error …": n, τ*, D1, A1 [, A2]
//     figures R² residual-standard-error AICc
//     end

#include "tests/crosswlf/CrossWlfDataSets.h"

#include <cstdio>
#include <string>
#include <variant>

namespace {

using namespace viscofit::crosswlf;

bool Dump(const std::string& name, const std::vector<Measurement>& rows, bool a2Free) {
    const FitOutcome outcome = FitCrossWlf(rows, testing::KnownSettings(a2Free));
    if (const auto* failure = std::get_if<FitFailure>(&outcome)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), failure->message.c_str());
        return false;
    }
    const CrossWlfFit& fit = std::get<CrossWlfFit>(outcome);
    std::printf("set %s %s\nd2 %.17g\na2 %.17g\n", name.c_str(), a2Free ? "free" : "fixed",
                static_cast<double>(testing::KnownParameters.d2),
                static_cast<double>(testing::KnownParameters.a2));
    for (const Measurement& row : rows)
        std::printf("row %.17g %.17g %.17g\n", row.viscosity, row.shearRate, row.temperature);
    std::printf("estimate");
    for (const ParameterFigures& figures : fit.fitted)
        std::printf(" %.21Lg", figures.estimate);
    std::printf("\nerror");
    for (const ParameterFigures& figures : fit.fitted)
        std::printf(" %.21Lg", figures.standardError);
    std::printf("\nfigures %.21Lg %.21Lg %.21Lg\nend\n", fit.rSquared.value_or(0.0L),
                fit.residualStandardError, fit.aicc.value_or(0.0L));
    return true;
}

} // namespace

int main() {
    bool ok = true;
    for (const bool a2Free : {false, true}) {
        const std::string a2 = a2Free ? "-a2-free" : "-a2-fixed";
        ok &= Dump("exact" + a2, testing::KnownDataSet(), a2Free);
        for (int seed = 1; seed <= testing::NoisyDraws; ++seed)
            ok &= Dump("noisy-" + std::to_string(seed) + a2,
                       testing::KnownDataSet(static_cast<std::uint64_t>(seed)), a2Free);
    }
    return ok ? 0 : 1;
}
