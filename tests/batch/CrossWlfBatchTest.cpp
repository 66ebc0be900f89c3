// SPDX-License-Identifier: GPL-3.0-or-later
// viscofit-batch with the Cross-WLF model: the block after the unchanged report, and the
// refusals with their messages and exit statuses.

#include "tests/batch/BatchTestSupport.h"
#include "tests/models/CrossWlfDataSets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using viscofit::fit::Measurement;
namespace known = viscofit::models::testing;

// Rows of a data file in gf·s/cm², as the files hold them.
std::string DataText(const std::vector<Measurement>& rows) {
    // The rows hold Pa·s, and 1 gf·s/cm² is 98.0665 Pa·s, so the division gives the unit of the
    // files. Seventeen significant digits bring each double back unchanged when it is read, so the
    // writing adds no error to the fit.
    std::string text;
    // A double in this format takes at most 24 characters, so three of them with two tabs, the
    // line end and the closing zero need 76 bytes at most.
    char line[96];
    for (const Measurement& row : rows) {
        std::snprintf(line, sizeof line, "%.17g\t%.17g\t%.17g\n", row.viscosity / 98.0665, row.shearRate,
                      row.temperature);
        text += line;
    }
    return text;
}

// Cutting after the first ShearRatesPerTemperature rows leaves one temperature only as long as
// KnownDataSet lists its rows temperature by temperature. The OneTemperature refusal depends on
// that.
std::vector<Measurement> AtOneTemperature() {
    std::vector<Measurement> rows = known::KnownDataSet(1);
    rows.resize(known::ShearRatesPerTemperature);
    return rows;
}

// The known zero-shear viscosities at every shear rate: no shear thinning to fit.
std::vector<Measurement> Newtonian() {
    // The data set supplies the shear rates and temperatures; each viscosity is then overwritten
    // by a value that depends on temperature alone.
    std::vector<Measurement> rows = known::KnownDataSet();
    // Rows are in degrees Celsius and KnownLogZeroShear takes kelvin, hence the offset. It returns
    // a logarithm, hence the exponential.
    for (Measurement& row : rows)
        row.viscosity = static_cast<double>(
            std::exp(known::KnownLogZeroShear(row.temperature + viscofit::fit::CelsiusZeroInKelvin)));
    return rows;
}

// Both runs fit the same file. The first report goes to a name of its own, because the second run
// writes to melt.txt, the name derived from the input.
TEST_F(BatchTest, CrossWlfBlockFollowsTheUnchangedReport) {
    WriteBytes("melt.tsv", DataText(known::KnownDataSet(1)));
    ASSERT_EQ(Run({"-o", "second-order.txt", "melt.tsv"}).exitCode, 0);
    const BatchRun both = Run({"--model", "both", "--d2", "373.15", "--a2", "61.06", "melt.tsv"});
    ASSERT_EQ(both.exitCode, 0) << both.err;
    const std::string secondOrder = ReadBytes("second-order.txt");
    const std::string report = ReadBytes("melt.txt");
    // This has to be fatal: a report shorter than the second-order one would make the substr below
    // throw. Once the prefix matches, what remains is exactly the added block.
    ASSERT_EQ(report.substr(0, secondOrder.size()), secondOrder);
    const std::string block = report.substr(secondOrder.size());
    // The block opens with an empty line, which sets it off from the report before it.
    EXPECT_TRUE(block.starts_with("\r\nCross-WLF model: ")) << block;
    EXPECT_NE(block.find("\r\n  n           0.253059        0.0026934     "), std::string::npos) << block;
    EXPECT_NE(block.find("\r\n  A2 (K)      61.06 (given)\r\n"), std::string::npos) << block;
    EXPECT_NE(block.find(", second-order model "), std::string::npos) << block;
    EXPECT_TRUE(block.ends_with(" (the lower fits better)\r\n")) << block;
    EXPECT_EQ(block.find('\n', block.find_last_of('\r') + 2), std::string::npos);
}

// Here the options are in their '--name=value' form, and '--a2=free' leaves A2 to the fit, where
// the test above fixes it at 61.06.
TEST_F(BatchTest, CrossWlfAloneLeavesTheSecondOrderAiccOut) {
    WriteBytes("melt.tsv", DataText(known::KnownDataSet(1)));
    const BatchRun run = Run({"--model=cross-wlf", "--d2=373.15", "--a2=free", "--stats", "melt.tsv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string report = ReadBytes("melt.txt");
    EXPECT_NE(report.find("\r\n  A2 (K)      "), std::string::npos);
    // The search is tied to the line just before R2, so that a '(given)' elsewhere in the report
    // does not fail the test.
    EXPECT_EQ(report.find("(given)\r\n  R2"), std::string::npos) << "A2 is fitted, not given";
    EXPECT_EQ(report.find("second-order model"), std::string::npos);
    EXPECT_NE(run.err.find("\nCross-WLF model: "), std::string::npos) << "--stats shows the block too";
}

// Starting with one empty field makes n tabs give n + 1 fields: "a\t\t" gives "a", "" and "".
// Empty fields at the end have to survive, since the test below compares field counts with the
// header.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

// One input that fits and one that the Cross-WLF fit refuses show that both kinds of line have the
// same columns, filled or empty.
TEST_F(BatchTest, SummaryGainsTheCrossWlfColumnsOnEveryLine) {
    WriteBytes("melt.tsv", DataText(known::KnownDataSet(1)));
    WriteBytes("flat.tsv", DataText(Newtonian()));
    const BatchRun run = Run({"--model", "both", "--d2", "373.15", "--a2", "61.06", "--summary", "table.tsv",
                              "melt.tsv", "flat.tsv"});
    // The failure of flat.tsv decides the exit status, yet melt.tsv still gets its complete line.
    EXPECT_EQ(run.exitCode, 4);
    std::istringstream table(ReadBytes("table.tsv"));
    std::string header, ok, failed, end;
    std::getline(table, header);
    std::getline(table, ok);
    std::getline(table, failed);
    // A fourth line must not exist: the table is the header and one line for each of the two
    // inputs.
    EXPECT_FALSE(std::getline(table, end));
    const std::vector<std::string> names = Fields(header);
    // The checks below find a field by its position in the header, which works only if each line
    // has as many fields as the header.
    ASSERT_EQ(Fields(ok).size(), names.size());
    ASSERT_EQ(Fields(failed).size(), names.size());
    // A name that the header lacks gives names.size(), one past the last valid index.
    const auto column = [&](const std::string& name) {
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    ASSERT_LT(column("second-order AICc"), names.size());
    // Seven characters compare five decimals, the same leading digits as n has in the report, and
    // leave the further ones open.
    EXPECT_EQ(Fields(ok)[column("Cross-WLF n")].substr(0, 7), "0.25305");
    EXPECT_EQ(Fields(ok)[column("Cross-WLF A2 (K)")], "61.06");
    EXPECT_FALSE(Fields(ok)[column("second-order AICc")].empty());
    EXPECT_TRUE(Fields(ok)[column("Cross-WLF standard error A2")].empty()) << "A2 was given";
    // The second field is the input's status: 'ok', or the message when the input failed.
    EXPECT_TRUE(Fields(failed)[1].starts_with("Cross-WLF: ")) << failed;
    EXPECT_TRUE(Fields(failed)[column("Cross-WLF n")].empty());
}

// The value of an attribute of the SVG element that starts at element.
std::string AttributeAt(const std::string& svg, std::size_t element, const std::string& name) {
    // The blank before the name keeps "d" from matching the end of a longer name such as "id". The
    // 3 added to the name's length skips that blank, the equals sign and the opening quote. The
    // search does not stop at the element's end, so the element must have the attribute.
    const std::size_t value = svg.find(" " + name + "=\"", element) + name.size() + 3;
    return svg.substr(value, svg.find('"', value) - value);
}

// Data exactly on the Cross-WLF model: its curve, the last of each temperature's, starts on that
// temperature's first point, at its lowest shear rate; the key names the models drawn in order.
TEST_F(BatchTest, PlotDrawsTheChosenModels) {
    WriteBytes("melt.tsv", DataText(known::KnownDataSet()));
    const struct {
        const char* model;
        std::size_t curvesPerTemperature;
        std::vector<std::string> keys;
    } cases[] = {{"cross-wlf", 1, {"Cross-WLF"}}, {"both", 2, {"second-order", "Cross-WLF"}}};
    // Both cases plot to melt.svg, the second replacing the first, so each picture is read before
    // the next run.
    for (const auto& c : cases) {
        ASSERT_EQ(Run({"--model", c.model, "--d2", "373.15", "--a2", "61.06", "--plot", "melt.tsv"}).exitCode,
                  0);
        const std::string svg = ReadBytes("melt.svg");
        std::size_t temperatures = 0;
        // Searching again from group + 1 steps past the group just found. There is one such group
        // per temperature.
        for (std::size_t group = svg.find("<g class=\"series\""); group != std::string::npos;
             group = svg.find("<g class=\"series\"", group + 1)) {
            ++temperatures;
            const std::size_t end = svg.find("</g>", group);
            std::size_t curves = 0, curve = group;
            // When no further curve follows, find returns npos, which is larger than end, so the
            // same comparison ends the loop both at the group's end and at the last curve of the
            // picture.
            for (std::size_t at = svg.find("<path class=\"curve\"", group); at < end;
                 at = svg.find("<path class=\"curve\"", at + 1)) {
                ++curves;
                curve = at;
            }
            EXPECT_EQ(curves, c.curvesPerTemperature) << c.model;
            double x = 0.0, y = 0.0;
            // The path data starts with a move to its first point, "Mx,y"; both numbers must be
            // read before they are compared with the marker's position.
            ASSERT_EQ(std::sscanf(AttributeAt(svg, curve, "d").c_str(), "M%lf,%lf", &x, &y), 2);
            const std::size_t marker = svg.find("<use class=\"point\"", group);
            EXPECT_NEAR(x, std::stod(AttributeAt(svg, marker, "x")), 0.011) << c.model;
            EXPECT_NEAR(y, std::stod(AttributeAt(svg, marker, "y")), 0.011) << c.model;
        }
        EXPECT_EQ(temperatures, std::size(known::KnownTemperatures)) << c.model;
        std::vector<std::string> keys;
        for (std::size_t key = svg.find("<text class=\"model\""); key != std::string::npos;
             key = svg.find("<text class=\"model\"", key + 1)) {
            const std::size_t text = svg.find('>', key) + 1;
            keys.push_back(svg.substr(text, svg.find('<', text) - text));
        }
        EXPECT_EQ(keys, c.keys);
    }
}

// The options leave out the input, which the test adds last. The message is only a part of what
// standard error must contain.
struct CrossWlfRefusal {
    const char* name;
    std::vector<std::string> options;
    std::vector<Measurement> rows;
    int exitCode;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const CrossWlfRefusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class CrossWlfRefusalTest : public BatchTest, public ::testing::WithParamInterface<CrossWlfRefusal> {};

TEST_P(CrossWlfRefusalTest, ExitsWithItsStatusAndMessageAndWritesNoReport) {
    const CrossWlfRefusal& refusal = GetParam();
    WriteBytes("melt.tsv", DataText(refusal.rows));
    std::vector<std::string> arguments = refusal.options;
    arguments.push_back("melt.tsv");
    const BatchRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, refusal.exitCode);
    EXPECT_NE(run.err.find(refusal.message), std::string::npos) << run.err;
    // This holds with '--model both' too: when the Cross-WLF fit fails, the second-order report is
    // not written either.
    EXPECT_FALSE(std::filesystem::exists("melt.txt"));
}

// Status 2 is for options refused as they stand, 4 for data that the model cannot be fitted to.
// The last argument turns the names of the cases into test names, so they must be unique and free
// of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    CrossWlf, CrossWlfRefusalTest,
    ::testing::Values(
        CrossWlfRefusal{
            "D2Missing",
            {"--model", "both"},
            known::KnownDataSet(1),
            2,
            "viscofit-batch: the Cross-WLF model needs '--d2 KELVIN', its reference temperature D2"},
        CrossWlfRefusal{"D2NotATemperature",
                        {"--model", "both", "--d2", "-5"},
                        known::KnownDataSet(1),
                        2,
                        "the value of '--d2' must be a temperature in kelvin above 0, not '-5'"},
        CrossWlfRefusal{"UnknownModel",
                        {"--model", "cross"},
                        known::KnownDataSet(1),
                        2,
                        "the model must be 'second-order', 'cross-wlf' or 'both', not 'cross'"},
        CrossWlfRefusal{"OneTemperature",
                        {"--model", "cross-wlf", "--d2", "373.15"},
                        AtOneTemperature(),
                        4,
                        "viscofit-batch: melt.tsv: Cross-WLF: Cross-WLF needs measurements at 2 or more "
                        "temperatures"},
        CrossWlfRefusal{
            "ParameterOnABound",
            {"--model", "both", "--d2", "373.15"},
            Newtonian(),
            4,
            "viscofit-batch: melt.tsv: Cross-WLF: n ran to its bound 0: the model cannot follow how these "
            "viscosities fall with shear rate."},
        CrossWlfRefusal{"PoleAtTheColdestTemperature",
                        {"--model", "cross-wlf", "--d2", "600"},
                        known::KnownDataSet(1),
                        4,
                        "Cross-WLF: A2 + T − D2 is not positive at the coldest measurement"}),
    [](const ::testing::TestParamInfo<CrossWlfRefusal>& refusal) { return refusal.param.name; });

} // namespace
