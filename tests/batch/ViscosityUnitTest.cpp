// SPDX-License-Identifier: GPL-3.0-or-later
// Viscosities in Pa·s, mPa·s or poise give the report of the same data in gf·s/cm², byte for byte.

#include "tests/batch/BatchTestSupport.h"

#include <array>

namespace {

// This array, Temperatures and the viscosities of a UnitCase are parallel: index i in all three
// makes one row of data. They must keep the same length and order, three shear rates for each of
// three temperatures.
constexpr std::array<const char*, 9> ShearRates = {"100",   "3000", "30000", "100",   "3000",
                                                   "60000", "100",  "6000",  "100000"};
constexpr std::array<const char*, 9> Temperatures = {"280", "280", "280", "285", "285",
                                                     "285", "290", "290", "290"};

// The viscosities are kept as text, so that the file holds exactly these decimals and no rounding
// by the test itself.
struct UnitCase {
    const char* unit;
    std::array<const char*, 9> viscosities; // the gf·s/cm² ones times the exact factor
};

// The sample's viscosities in gf·s/cm².
constexpr UnitCase InReportUnit = {
    "gf.s/cm2", {"2.44", "1.17", "0.31", "2.08", "1.03", "0.168", "1.64", "0.653", "0.105"}};

// One gf·s/cm² is 98.0665 Pa·s, so 2.44 becomes 239.28226 Pa·s, 239282.26 mPa·s or 2392.8226 P. A
// change to a value in InReportUnit has to be carried into all three lists, without rounding.
constexpr UnitCase OtherUnits[] = {
    {"Pa.s",
     {"239.28226", "114.737805", "30.400615", "203.97832", "101.008495", "16.475172", "160.82906",
      "64.0374245", "10.2969825"}},
    {"mPa.s",
     {"239282.26", "114737.805", "30400.615", "203978.32", "101008.495", "16475.172", "160829.06",
      "64037.4245", "10296.9825"}},
    {"P",
     {"2392.8226", "1147.37805", "304.00615", "2039.7832", "1010.08495", "164.75172", "1608.2906",
      "640.374245", "102.969825"}},
};

// Writes viscosity, shear rate and temperature in that order, separated by tabs; the first row in
// gf·s/cm² is 2.44, 100, 280.
std::string DataText(const UnitCase& data) {
    std::string text;
    for (std::size_t i = 0; i < data.viscosities.size(); ++i)
        text += std::string(data.viscosities[i]) + "\t" + ShearRates[i] + "\t" + Temperatures[i] + "\n";
    return text;
}

TEST_F(BatchTest, ViscosityUnitsGiveTheReportOfTheSameDataInTheReportUnit) {
    WriteBytes("sample.tsv", DataText(InReportUnit));
    // Stops the test on failure, since without this report there is nothing to compare the others
    // with.
    ASSERT_EQ(Run({"--viscosity-unit", "gf.s/cm2", "-o", "expected.txt", "sample.tsv"}).exitCode, 0);
    const std::string expected = ReadBytes("expected.txt");
    for (const UnitCase& other : OtherUnits) {
        WriteBytes("other.tsv", DataText(other));
        const BatchRun run = Run({"--viscosity-unit", other.unit, "-o", "other.txt", "other.tsv"});
        EXPECT_EQ(run.exitCode, 0) << other.unit << ": " << run.err;
        // The inputs differ in name and unit, so this holds only while the report shows neither.
        EXPECT_EQ(ReadBytes("other.txt"), expected) << other.unit;
    }
}

// One cP equals one mPa·s, but only the four listed spellings are accepted, and no other name is
// mapped to them.
TEST_F(BatchTest, UnknownViscosityUnitIsBadUsage) {
    WriteBytes("sample.tsv", DataText(InReportUnit));
    const BatchRun run = Run({"--viscosity-unit", "cP", "sample.tsv"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("the viscosity unit must be 'gf.s/cm2', 'Pa.s', 'mPa.s' or 'P', not 'cP'"),
              std::string::npos)
        << run.err;
}

} // namespace
