// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CalculationCommand.h"
#include "base/FloatingPoint.h"
#include "engine/FitState.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TextsWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::engine;

namespace {

// Runs the whole calculation on a window made of texts and checks each place where its effects
// show: the returned outcome and row, the window's list of events, the report in the working
// folder and the values left in the fit record. A test changes a few start-up texts, calls
// RunCalculation and compares. GoogleTest builds a new fixture for each test, but runs inside one
// test share its FitState, so a test that needs a fresh or marked record sets it up before the
// run.
class CalculationCommandTest : public ::testing::Test {
protected:
    static std::string ExpectedReport() { return ReadBytes(VISCOFIT_TEST_DATA "/default-report.txt"); }

    // The tests use relative names such as result.txt and one expects "." to be empty, so they
    // count on a working folder with nothing left in it by another test.
    TempFolder folder;
    TextsWindow window;
    FitStateRecord FitState;
};

TEST_F(CalculationCommandTest, DefaultTextsRunThroughToTheReport) {
    const std::array<std::string, EditCount> before = window.texts;
    EXPECT_EQ(RunCalculation(FitState, window, {}).outcome, CalculationOutcome::ReportWritten);
    // Comparing the whole list fixes the order too, the dialog before the refresh, and fails on
    // any further event.
    EXPECT_EQ(window.events, (std::vector<std::string>{"finish dialog", "refresh"}));
    EXPECT_EQ(ReadBytes("result.txt"), ExpectedReport());
    // The run reads the edit boxes but must not rewrite them, for instance in a normalised form.
    EXPECT_EQ(window.texts, before);
}

struct StopCase {
    const char* name;
    int edit; // the edit box changed from the start-up texts
    const char* text;
    CalculationOutcome outcome;
    const char* message;
    // Counted from 1 like the grid; 0 where the count stops the run before a cell is at fault.
    std::size_t row;
};

// A count that is no integer or lies outside 0 to 40 is "not specified"; 0 to 7 is "not enough".
// The two large counts guard against narrowing to a byte: 264 - 256 = 8 would be accepted, and 256
// would become 0 and give the other message.
const StopCase stopCases[] = {
    {"empty count", CountEdit, "", CalculationOutcome::CountNotSpecified, CountNotSpecifiedMessage, 0},
    {"count not an integer", CountEdit, "18.0", CalculationOutcome::CountNotSpecified,
     CountNotSpecifiedMessage, 0},
    {"count with a trailing blank", CountEdit, "18 ", CalculationOutcome::CountNotSpecified,
     CountNotSpecifiedMessage, 0},
    {"negative count", CountEdit, "-1", CalculationOutcome::CountNotSpecified, CountNotSpecifiedMessage, 0},
    {"count above the 40 rows", CountEdit, "41", CalculationOutcome::CountNotSpecified,
     CountNotSpecifiedMessage, 0},
    {"count 264 is not taken as 8", CountEdit, "264", CalculationOutcome::CountNotSpecified,
     CountNotSpecifiedMessage, 0},
    {"count 256 is not taken as 0", CountEdit, "256", CalculationOutcome::CountNotSpecified,
     CountNotSpecifiedMessage, 0},
    {"count of 7", CountEdit, "7", CalculationOutcome::CountNotEnough, CountNotEnoughMessage, 0},
    {"count of 0", CountEdit, "0", CalculationOutcome::CountNotEnough, CountNotEnoughMessage, 0},
    {"empty viscosity", CellEdit(GridColumn::Viscosity, 3), "", CalculationOutcome::InputNotCorrect,
     InputNotCorrectMessage, 3},
    {"zero viscosity", CellEdit(GridColumn::Viscosity, 4), "0", CalculationOutcome::InputNotCorrect,
     InputNotCorrectMessage, 4},
    {"negative shear rate", CellEdit(GridColumn::ShearRate, 5), "-100", CalculationOutcome::InputNotCorrect,
     InputNotCorrectMessage, 5},
    {"temperature of 0 °C", CellEdit(GridColumn::Temperature, 6), "0.0", CalculationOutcome::InputNotCorrect,
     InputNotCorrectMessage, 6},
    {"value beyond a double", CellEdit(GridColumn::Viscosity, 18), "1e400",
     CalculationOutcome::InputNotCorrect, InputNotCorrectMessage, 18},
    {"text in a cell", CellEdit(GridColumn::ShearRate, 18), "abc", CalculationOutcome::InputNotCorrect,
     InputNotCorrectMessage, 18},
    {"full-width digit", CellEdit(GridColumn::Viscosity, 1), "\xEF\xBC\x92",
     CalculationOutcome::InputNotCorrect, InputNotCorrectMessage, 1},
};

TEST_F(CalculationCommandTest, EachFailedCheckStopsWithItsMessage) {
    for (const StopCase& c : stopCases) {
        // A new window for each case keeps one case's bad text and events out of the next.
        TextsWindow changed;
        changed.Text(c.edit) = c.text;
        const CalculationResult result = RunCalculation(FitState, changed, {});
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        EXPECT_EQ(result.row, c.row) << c.name;
        // The message must be the sole event, so a stopped run shows neither the finish dialog nor
        // a refresh.
        EXPECT_EQ(changed.events, std::vector<std::string>{std::string("message: ") + c.message}) << c.name;
        EXPECT_FALSE(std::filesystem::exists("result.txt")) << c.name;
    }
}

TEST_F(CalculationCommandTest, AcceptedCountsRunThrough) {
    // A leading blank or plus sign is accepted here, while the stop cases refuse a trailing blank.
    const char* counts[] = {"8", "$12", "x12", " 18", "+18"};
    for (const char* count : counts) {
        TextsWindow changed;
        changed.Text(CountEdit) = count;
        // Row 19 lies beyond each of these counts, even if the digits 12 are read as hexadecimal
        // 18, so its text must not be checked as a number.
        changed.Cell(GridColumn::Viscosity, 19) = "garbage beyond the count";
        EXPECT_EQ(RunCalculation(FitState, changed, {}).outcome, CalculationOutcome::ReportWritten) << count;
    }
}

// Whether the cell is no number or one beyond a double, and whatever the cells after it hold.
TEST_F(CalculationCommandTest, ValuesBeforeARejectedCellStay) {
    for (const char* rejected : {"bad", "1e400"}) {
        SCOPED_TRACE(rejected);
        TextsWindow changed;
        changed.Cell(GridColumn::ShearRate, 5) = rejected;
        // This cell is bad as well, but the run must stop at the shear rate before it and leave
        // the temperature unstored.
        changed.Cell(GridColumn::Temperature, 5) = "1e400";
        // Marker values, set again in each round: if they survive, nothing was stored from the
        // refused cell or the one after it.
        FitState.ShearRate[5] = 42.0;
        FitState.Temperature[5] = 43.0;
        EXPECT_EQ(RunCalculation(FitState, changed, {}).row, 5u);
        EXPECT_EQ(FitState.Viscosity[4], 0.612);
        EXPECT_EQ(FitState.ShearRate[4], 10000.0);
        // A row is stored in the order viscosity, shear rate, temperature, so the viscosity of the
        // refused row has already arrived.
        EXPECT_EQ(FitState.Viscosity[5], 0.31);
        EXPECT_EQ(FitState.ShearRate[5], 42.0);
        EXPECT_EQ(FitState.Temperature[5], 43.0);
        // Reading 1e400 overflows a double; a flag left pending would be blamed on whatever
        // calculation comes next.
        EXPECT_EQ(PendingFpFaultBits(), 0u);
    }
}

TEST_F(CalculationCommandTest, EveryShearRateOneCannotBeSolved) {
    // ln 1 is 0, so each model term holding the logarithm of the shear rate is 0 in all 18 rows,
    // and the equations have no single solution.
    for (std::size_t r = 1; r <= 18; ++r)
        window.Cell(GridColumn::ShearRate, r) = "1";
    EXPECT_EQ(RunCalculation(FitState, window, {}).outcome, CalculationOutcome::NotSolvable);
    EXPECT_EQ(window.events, std::vector<std::string>{std::string("message: ") + NotSolvableMessage});
    EXPECT_FALSE(std::filesystem::exists("result.txt"));
}

TEST_F(CalculationCommandTest, OverflowInTheFitEscapesAsTheFault) {
    // The cell itself is a valid double, so the input checks pass; its square, 1e400, is what
    // overflows in the fit.
    window.Cell(GridColumn::Temperature, 2) = "1e200";
    try {
        RunCalculation(FitState, window, {});
        FAIL() << "no fault";
    } catch (const FloatingPointError& error) {
        EXPECT_EQ(error.fault(), FpFault::Overflow);
    }
    // The exception leaves RunCalculation before any message, dialog or refresh, so telling the
    // user is up to the caller.
    EXPECT_TRUE(window.events.empty());
    EXPECT_FALSE(std::filesystem::exists("result.txt"));
}

TEST_F(CalculationCommandTest, ReportThatCannotBeCreatedIsNotAnnouncedAsFinished) {
    // The folder "missing" does not exist, so creating the file fails after the fit has succeeded.
    window.Text(FileNameEdit) = "missing/result.txt";
    EXPECT_EQ(RunCalculation(FitState, window, {}).outcome, CalculationOutcome::ReportNotWritten);
    EXPECT_EQ(window.events, std::vector<std::string>{"message: Can not write results to file"});
}

// A name the window refuses is malformed: the same message, and nothing written under it.
TEST_F(CalculationCommandTest, FileNameTheWindowRefusesIsNotWritten) {
    class RefusingWindow : public TextsWindow {
        bool RefusesFileName(std::string_view name) const override { return name == "refused.txt"; }
    } refusing;
    // The name is an ordinary one that could be created, so what stops the report is the window's
    // refusal.
    refusing.Text(FileNameEdit) = "refused.txt";
    EXPECT_EQ(RunCalculation(FitState, refusing, {}).outcome, CalculationOutcome::ReportNotWritten);
    EXPECT_EQ(refusing.events, std::vector<std::string>{"message: Can not write results to file"});
    // Looking at the whole folder also catches a report written under some other name.
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(CalculationCommandTest, ShorterRunLeavesLaterRowsAndWritesItsOwn) {
    ASSERT_EQ(RunCalculation(FitState, window, {}).outcome, CalculationOutcome::ReportWritten);
    // Row 12 is inside the first run's 18 rows and outside the second run's 8, so its value must
    // survive the second run.
    const double fittedRow12 = FitState.Fit.FittedViscosity[12];
    window.Text(CountEdit) = "8";
    ASSERT_EQ(RunCalculation(FitState, window, {}).outcome, CalculationOutcome::ReportWritten);
    EXPECT_EQ(FitState.Fit.FittedViscosity[12], fittedRow12);
    const std::string report = ReadBytes("result.txt");
    // The count covers the whole file, so lines left over from the longer first report would raise
    // it.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 20);
}

TEST_F(CalculationCommandTest, LongCellTextIsHeldAsItsFirst255Bytes) {
    // Row 30 is beyond the count of 18, which shows that cell texts are taken into the record even
    // for rows that are not fitted.
    window.Cell(GridColumn::Viscosity, 30) = std::string(300, '7');
    RunCalculation(FitState, window, {});
    EXPECT_EQ(FitState.ViscosityText[30].View(), std::string(255, '7'));
}

// A cell cut at its 255th byte is read as cut only where the cut drops nothing but blanks:
// 300 digits would otherwise be read as a number 10^45 times too small. The cell is refused as
// a text that is no number would be, after the values before it in its row.
TEST_F(CalculationCommandTest, CellCutShortOfMoreThanBlanksIsRefused) {
    // In the second case 4 digits and 251 blanks fill the 255 bytes, so the last 0 is cut off and
    // the rest would pass as 3000. In the third, the cut drops blanks alone and 285.0 is still
    // right.
    const struct {
        const char* name;
        GridColumn column;
        std::size_t row;
        std::string text;
        CalculationOutcome outcome;
    } cases[] = {
        {"300 digits", GridColumn::Viscosity, 3, std::string(300, '1'), CalculationOutcome::InputNotCorrect},
        {"a digit after 251 blanks", GridColumn::ShearRate, 5, "3000" + std::string(251, ' ') + "0",
         CalculationOutcome::InputNotCorrect},
        {"trailing blanks", GridColumn::Temperature, 7, "285.0" + std::string(300, ' '),
         CalculationOutcome::ReportWritten},
    };
    for (const auto& c : cases) {
        // Values stored by the case before must not be mistaken for this one's.
        FitState = FitStateRecord{};
        FitState.ShearRate[5] = 42.0;
        TextsWindow changed;
        changed.Cell(c.column, c.row) = c.text;
        const CalculationResult result = RunCalculation(FitState, changed, {});
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        if (c.outcome == CalculationOutcome::InputNotCorrect) {
            EXPECT_EQ(result.row, c.row) << c.name;
            EXPECT_EQ(changed.events,
                      std::vector<std::string>{std::string("message: ") + InputNotCorrectMessage})
                << c.name;
        }
    }
    // The viscosity of row 5 was stored before its cut shear rate was refused.
    FitState = FitStateRecord{};
    FitState.ShearRate[5] = 42.0;
    // Picks the blanks case by its position, so reordering the table changes what is tested here.
    window.Cell(GridColumn::ShearRate, 5) = cases[1].text;
    RunCalculation(FitState, window, {});
    EXPECT_EQ(FitState.Viscosity[5], 0.31);
    EXPECT_EQ(FitState.ShearRate[5], 42.0);
}

// The cells are read as cut at their 255th byte, whatever is there; the file name never ends
// in half a character.
TEST_F(CalculationCommandTest, TextsCrossingThe255thByte) {
    struct Case {
        const char* name;
        std::string text;
    };
    // In the second text 4 + 250 = 254 bytes come before a two-byte character, so the cut keeps
    // its first byte as the 255th.
    const Case refusedCells[] = {
        {"stray bytes after a number", "2.04" + std::string(300, '\x80')},
        {"character split by the cut", "2.04" + std::string(250, ' ') + "\xC3\xA4"},
    };
    for (const Case& row : refusedCells) {
        FitState = FitStateRecord{};
        TextsWindow changed;
        changed.Cell(GridColumn::Viscosity, 2) = row.text;
        const CalculationResult result = RunCalculation(FitState, changed, {});
        EXPECT_EQ(result.outcome, CalculationOutcome::InputNotCorrect) << row.name;
        EXPECT_EQ(result.row, 2u) << row.name;
        // The full 255 bytes are kept: a cell is not shortened further to end on a whole
        // character.
        EXPECT_EQ(FitState.ViscosityText[2].Length(), 255) << row.name;
    }

    // 254 bytes and a two-byte character make 256. A cut at 255 would split the character, so the
    // name must fall back to these 254 bytes.
    const std::string name = std::string(254, 'r');
    window.Text(FileNameEdit) = name + "\xC3\xA4";
    ASSERT_EQ(RunCalculation(FitState, window, {}).outcome, CalculationOutcome::ReportWritten);
    EXPECT_EQ(FitState.ResultFileName.View(), name);
    EXPECT_TRUE(std::filesystem::exists(name));
}

} // namespace
