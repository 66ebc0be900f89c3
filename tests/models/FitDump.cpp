// SPDX-License-Identifier: GPL-3.0-or-later
// Writes data sets of every model with the fits of them, for tools/model-reference.py to fit again
// apart from this program and compare. One block per data set:
//
//     set NAME MODEL
//     parameter NAME fixed|fitted VALUE   one line per parameter in the model's order: the value
//                                         held, or the one the data were made with
//     row η γ̇ T w in                      one line per measurement (Pa·s, 1/s, °C, weight, 1 or 0
//                                         for a row in or out of the fit)
//     estimate …                          and "error …": the fitted parameters in order
//     figures R² residual-standard-error AICc
//     end
//
// A model joins the comparison with its data sets here and its formula in the script.

#include "tests/models/CrossWlfDataSets.h"

#include <cstdio>
#include <string>
#include <variant>

namespace {

using namespace viscofit;
using namespace viscofit::models;

struct DumpCase {
    std::string name;
    const fit::Model& model;
    FitOptions options;
    std::vector<fit::Measurement> rows;
    std::vector<long double> truth; // every parameter
};

bool Dump(const DumpCase& c) {
    const FitOutcome outcome = FitByLeastSquares(c.model, c.rows, c.options);
    if (const auto* failure = std::get_if<FitFailure>(&outcome)) {
        std::fprintf(stderr, "%s: %s\n", c.name.c_str(), failure->message.c_str());
        return false;
    }
    const fit::FitResult& fit = std::get<fit::FitResult>(outcome);
    std::printf("set %s %s\n", c.name.c_str(), c.model.Name().c_str());
    for (std::size_t j = 0; j < fit.parameters.size(); ++j)
        std::printf("parameter %s %s %.21Lg\n", fit.parameters[j].name.c_str(),
                    fit.parameters[j].fitted ? "fitted" : "fixed",
                    fit.parameters[j].fitted ? c.truth[j] : fit.parameters[j].estimate);
    for (const fit::Measurement& row : c.rows)
        std::printf("row %.17g %.17g %.17g %.17g %d\n", row.viscosity, row.shearRate, row.temperature,
                    row.weight, row.included ? 1 : 0);
    std::printf("estimate");
    for (const fit::ParameterEstimate& p : fit.parameters)
        if (p.fitted)
            std::printf(" %.21Lg", p.estimate);
    std::printf("\nerror");
    for (const fit::ParameterEstimate& p : fit.parameters)
        if (p.fitted)
            std::printf(" %.21Lg", *p.standardError);
    std::printf("\nfigures %.21Lg %.21Lg %.21Lg\nend\n", fit.quality.rSquared.value_or(0.0L),
                fit.quality.residualStandardError, fit.quality.aicc.value_or(0.0L));
    return true;
}

FitOptions CrossWlfOptions(bool a2Free) {
    FitOptions options;
    options.fixed.resize(testing::KnownParameters.size());
    options.fixed[cross_wlf::D2] = static_cast<double>(testing::KnownParameters[cross_wlf::D2]);
    if (!a2Free)
        options.fixed[cross_wlf::A2] = static_cast<double>(testing::KnownParameters[cross_wlf::A2]);
    return options;
}

// Weights 1 to 3 in turn, and every seventh row left out.
std::vector<fit::Measurement> Weighted(std::vector<fit::Measurement> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].weight = static_cast<double>(1 + i % 3);
        rows[i].included = i % 7 != 3;
    }
    return rows;
}

std::vector<DumpCase> Cases() {
    std::vector<DumpCase> cases;
    for (const bool a2Free : {false, true}) {
        const std::string a2 = a2Free ? "-a2-free" : "-a2-fixed";
        const auto add = [&](std::string name, std::vector<fit::Measurement> rows) {
            cases.push_back({std::move(name) + a2, CrossWlfModel(), CrossWlfOptions(a2Free), std::move(rows),
                             testing::KnownParameters});
        };
        add("exact", testing::KnownDataSet());
        for (int seed = 1; seed <= testing::NoisyDraws; ++seed)
            add("noisy-" + std::to_string(seed), testing::KnownDataSet(static_cast<std::uint64_t>(seed)));
        add("noisy-weighted", Weighted(testing::KnownDataSet(1)));
    }
    return cases;
}

} // namespace

int main() {
    bool ok = true;
    for (const DumpCase& c : Cases())
        ok &= Dump(c);
    return ok ? 0 : 1;
}
