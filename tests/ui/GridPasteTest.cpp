// SPDX-License-Identifier: GPL-3.0-or-later
// Tables as spreadsheets put them on the clipboard, split and laid onto the grid.
#include "ui/GridPaste.h"

#include "engine/WindowContract.h"

#include <gtest/gtest.h>

#include <map>

using namespace viscofit::engine;
using namespace viscofit::ui;

namespace {

using Lines = std::vector<std::vector<std::string>>;

// One line break is enough, even after a single value, while a space is no separator: "2 44" stays
// ordinary text.
TEST(GridPaste, TablesAreTextsWithATabOrALineBreak) {
    EXPECT_FALSE(IsPastedTable("2.44"));
    EXPECT_FALSE(IsPastedTable("2 44"));
    EXPECT_TRUE(IsPastedTable("2.44\n"));
    EXPECT_TRUE(IsPastedTable("2.44\r\n"));
    EXPECT_TRUE(IsPastedTable("2.44\t100"));
}

// The first line is dropped as a header only when none of its fields is a number.
// "Viscosity(gf.s/cm2)" contains a digit but is no number, so that line goes; "sample 3" is kept
// because the 20 beside it is one. An empty line between data stays as a line with one empty
// field, so the rows after it keep their places.
TEST(GridPaste, SplitsTheLinesAndFieldsSpreadsheetsWrite) {
    struct Case {
        const char* name;
        const char* clipboard;
        Lines lines;
    } const cases[] = {
        {"two columns, LF, trailing line break",
         "2.44\t100\n2.04\t600\n",
         {{"2.44", "100"}, {"2.04", "600"}}},
        {"three columns, CR LF, header",
         "viscosity\tshear rate\ttemperature\r\n2,44\t100\t280\r\n2,04\t600\t280\r\n",
         {{"2,44", "100", "280"}, {"2,04", "600", "280"}}},
        {"header naming units with digits", "Viscosity(gf.s/cm2)\tShear Rate(1/s)\n1.5\t20", {{"1.5", "20"}}},
        {"first line of numbers is data", "1.5\t20\n1.6\t30", {{"1.5", "20"}, {"1.6", "30"}}},
        {"first line with one number is data", "sample 3\t20\n", {{"sample 3", "20"}}},
        {"three columns, CR alone, header",
         "viscosity\tshear rate\ttemperature\r2.44\t100\t280\r2.04\t600\t280\r",
         {{"2.44", "100", "280"}, {"2.04", "600", "280"}}},
        {"trailing empty lines dropped", "1\t2\n\n\r\n\n", {{"1", "2"}}},
        {"empty fields and inner empty lines kept", "1\t\t3\n\n4\t5", {{"1", "", "3"}, {""}, {"4", "5"}}},
        {"one column", "0.3\n0.4\n", {{"0.3"}, {"0.4"}}},
        {"only a header", "a\tb\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableLines(c.clipboard), c.lines) << c.name;
}

// The start-up grid: rows 1-3 filled, the temperatures of rows 1-30 display-only.
ShownCell StartUpCell(int number) {
    // Keyed by edit number, which runs down one column of 40 rows before the next: viscosity from
    // 1, shear rate from 41, temperature from 81. Row 2 is thus cells 2, 42 and 82.
    static const std::map<int, std::string> texts = {{1, "2.44"},   {2, "2.04"},   {3, "1.17"},
                                                     {41, "100.0"}, {42, "600.0"}, {43, "3000.0"},
                                                     {81, "280.0"}, {82, "280.0"}, {83, "280.0"}};
    const auto text = texts.find(number);
    // Covers cells 81 to 110. The temperatures of rows 31 to 40 can be edited.
    const bool displayOnly =
        number >= CellEdit(GridColumn::Temperature, 1) && number <= CellEdit(GridColumn::Temperature, 30);
    // A number without an entry gives an empty text. Cell 84 is therefore empty and display-only,
    // which the case of an empty fixed temperature relies on.
    return {text != texts.end() ? text->second : "", displayOnly};
}

TEST(GridPaste, FillsTheBlockFromTheFocusedCellAndKeepsFixedCellsThatMatch) {
    // "280" and "280.00" equal the fixed "280.0" as numbers, so they are accepted and cells 81 and
    // 82 do not appear among the changes.
    const PastePlan plan = PlanPaste({{"2.5", "110", "280"}, {"2.1", "650", "280.00"}},
                                     {GridColumn::Viscosity, 1}, StartUpCell, '.');
    EXPECT_EQ(plan.refusal, "");
    // The order counts: changes come line by line, from left to right within a line.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "2.5"}, {41, "110"}, {2, "2.1"}, {42, "650"}};
    std::vector<std::pair<int, std::string>> changes;
    for (const CellChange& change : plan.changes)
        changes.emplace_back(change.editNumber, change.text);
    EXPECT_EQ(changes, expected);

    // Two lines from row 39 end exactly on row 40, the last one, and must still fit. Both cells
    // lie below the display-only rows, so both are changed.
    const PastePlan below = PlanPaste({{"1"}, {"2"}}, {GridColumn::Temperature, 39}, StartUpCell, '.');
    ASSERT_EQ(below.changes.size(), 2u);
    EXPECT_EQ(below.changes[1].editNumber, CellEdit(GridColumn::Temperature, 40));
}

// The rows named are grid rows, not lines of the table. From shear rate only two columns are left,
// so in the second case row 31 takes its two values and row 32 fails with three. In the last case
// row 35 is named although the table has two more lines.
TEST(GridPaste, RefusesTheWholeTableNamingTheFirstRowThatDoesNotFit) {
    struct Case {
        const char* name;
        Lines lines;
        GridCell from;
        const char* refusal;
    } const cases[] = {
        {"below row 40",
         {{"1"}, {"2"}, {"3"}},
         {GridColumn::Viscosity, 39},
         "The pasted table does not fit: row 41 lies below the last row, 40."},
        {"past the temperature column",
         {{"1", "2"}, {"1", "2", "3"}},
         {GridColumn::ShearRate, 31},
         "The pasted table does not fit: row 32 has 3 values and runs past the temperature column."},
        {"a fixed temperature changed",
         {{"2.5", "110", "280"}, {"2.1", "650", "300"}},
         {GridColumn::Viscosity, 1},
         "The pasted table does not fit: row 2 would change the fixed temperature \"280.0\" to \"300\"."},
        {"a fixed temperature emptied",
         {{"2.5", "110", ""}},
         {GridColumn::Viscosity, 3},
         "The pasted table does not fit: row 3 would change the fixed temperature \"280.0\" to \"\"."},
        {"an empty fixed temperature given one",
         {{"2.5", "110", "280"}},
         {GridColumn::Viscosity, 4},
         "The pasted table does not fit: row 4 would change the fixed temperature \"\" to \"280\"."},
        {"the first misfit named",
         {{"1", "2", "3"}, {"1"}, {"1", "2"}},
         {GridColumn::ShearRate, 35},
         "The pasted table does not fit: row 35 has 3 values and runs past the temperature column."},
    };
    for (const Case& c : cases) {
        const PastePlan plan = PlanPaste(c.lines, c.from, StartUpCell, '.');
        EXPECT_EQ(plan.refusal, c.refusal) << c.name;
        // Nothing may be planned once a line fails, even if earlier ones fit: in the case of the
        // changed temperature, row 1 is fine and row 2 refuses the whole table.
        EXPECT_TRUE(plan.changes.empty()) << c.name;
    }
}

TEST(GridPaste, FixedCellsCompareAsNumbersWithTheWindowsSeparator) {
    // Ignores the cell number: any cell asked for shows "280,0" and is display-only.
    const auto commaCell = [](int) { return ShownCell{"280,0", true}; };
    EXPECT_EQ(PlanPaste({{"280"}}, {GridColumn::Temperature, 1}, commaCell, ',').refusal, "");
    EXPECT_EQ(PlanPaste({{"280,00"}}, {GridColumn::Temperature, 1}, commaCell, ',').refusal, "");
    // With a comma as separator "280.0" is not a number, so it does not match the cell's "280,0"
    // and is refused. The exact wording is left open here; only a refusal is required.
    EXPECT_NE(PlanPaste({{"280.0"}}, {GridColumn::Temperature, 1}, commaCell, ',').refusal, "")
        << "not a number with ','";
}

} // namespace
