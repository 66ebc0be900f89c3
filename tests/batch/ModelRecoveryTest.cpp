// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/batch/BatchTestSupport.h"

#include <cmath>
#include <cstdlib>

using namespace viscofit::report;
using namespace viscofit::batch;

namespace {

// Coefficients close to those of the default data set.
constexpr double Model[6] = {-9.4, -0.17, -0.06, 0.11, -0.00028, 0.0026}; // A0 A1 A11 A2 A22 A12
const char* const CoefficientNames[6] = {"A0", "A1", "A11", "A2", "A22", "A12"};

double ModelViscosity(double shearRate, double temperature) {
    const double g = std::log(shearRate);
    const double t = temperature;
    return std::exp(Model[0] + Model[1] * g + Model[2] * g * g + Model[3] * t + Model[4] * t * t +
                    Model[5] * t * g);
}

// count measurements exactly on the model. The first 40 are eight shear rates at each of five
// temperatures; each further 40 are the same a little warmer and faster.
std::string ModelData(std::size_t count) {
    const double shearRates[] = {10, 30, 100, 300, 1000, 3000, 10000, 30000};
    const double temperatures[] = {260.0, 270.0, 280.0, 290.0, 300.0};
    std::string text = "viscosity\tshear rate\ttemperature\n";
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t again = i / 40;
        const double temperature = temperatures[i % 40 / 8] + 0.5 * static_cast<double>(again % 20);
        const double shearRate = shearRates[i % 8] * (1.0 + 0.1 * static_cast<double>(again % 7));
        char line[96];
        std::snprintf(line, sizeof line, "%.17g\t%.17g\t%g\n", ModelViscosity(shearRate, temperature),
                      shearRate, temperature);
        text += line;
    }
    return text;
}

std::vector<std::string> Lines(const std::string& report) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < report.size();) {
        const std::size_t end = report.find("\r\n", start);
        lines.push_back(report.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Beyond the window's 40 rows the report goes on with a data line for every measurement.
TEST_F(BatchTest, MeasurementsOnTheModelGiveItsCoefficientsBack) {
    const struct {
        std::size_t count;
        double tolerance; // relative, of each coefficient
    } cases[] = {
        {40, 1e-9},
        {41, 1e-9},
        // Sums rounded after every row and centred in one pass lose digits as they grow.
        {100'000, 1e-6},
    };
    for (const auto& c : cases) {
        WriteBytes("model.tsv", ModelData(c.count));
        const BatchRun run = Run({"model.tsv"});
        ASSERT_EQ(run.exitCode, 0) << c.count << ": " << run.err;

        const std::vector<std::string> lines = Lines(ReadBytes("model.txt"));
        ASSERT_EQ(lines.size(), c.count + 12) << c.count;
        for (std::size_t row = 1; row <= c.count; ++row) {
            const std::string& line = lines[row + 3];
            EXPECT_EQ(line.size(), 71u) << c.count << ": " << line;
            EXPECT_TRUE(line.ends_with("          0.00")) << c.count << ", row " << row << ": " << line;
        }
        EXPECT_TRUE(lines[4].starts_with("           10.0         260.0")) << lines[4];
        EXPECT_TRUE(lines[43].starts_with("        30000.0         300.0")) << lines[43];
        EXPECT_EQ(lines[c.count + 4], "") << c.count;

        for (std::size_t i = 0; i < 6; ++i) {
            const std::string& line = lines[c.count + 6 + i];
            const std::string label = CoefficientNames[i];
            ASSERT_EQ(line.substr(14, label.size()), label) << line;
            const double value = std::strtod(line.c_str() + 20, nullptr);
            EXPECT_NEAR(value, Model[i], std::abs(Model[i]) * c.tolerance) << c.count << ": " << line;
        }
    }
}

} // namespace
