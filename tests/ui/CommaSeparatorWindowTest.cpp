// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a locale whose decimal separator is a comma.
#include "tests/ui/WindowFixture.h"

#include "engine/DefaultDataSet.h"

#include "engine/WindowContract.h"

#include <QTest>

#include <algorithm>
#include <filesystem>

using namespace viscofit::engine;
using namespace viscofit::ui;

namespace {

// Runs the window fixture with a comma as DecimalSeparator and checks the start-up texts and the
// written report. The separator changes before the base set-up and returns to a point after the
// base tear-down, so the window's whole life falls under the comma. Expected grid texts are the
// default ones passed through WithComma; the report is compared byte for byte with a stored file.
class CommaSeparatorWindow : public WindowTest {
protected:
    void SetUp() override {
        DecimalSeparator = ',';
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        DecimalSeparator = '.';
    }
};

std::string WithComma(std::string text) {
    std::ranges::replace(text, '.', ',');
    return text;
}

TEST_F(CommaSeparatorWindow, StartsWithTheDefaultNumbersWrittenWithAComma) {
    // Grid rows count from 1 but DefaultRows from 0, so row 1 is compared with DefaultRows[0].
    for (std::size_t row = 1; row <= DefaultRows.size(); ++row) {
        const DefaultRow& texts = DefaultRows[row - 1];
        EXPECT_EQ(Edit(CellEdit(GridColumn::Viscosity, row))->text().toStdString(),
                  WithComma(texts.viscosity));
        EXPECT_EQ(Edit(CellEdit(GridColumn::ShearRate, row))->text().toStdString(),
                  WithComma(texts.shearRate));
        EXPECT_EQ(Edit(CellEdit(GridColumn::Temperature, row))->text().toStdString(),
                  WithComma(texts.temperature));
    }
    // The count and the file name are compared as they are: WithComma would turn "result.txt" into
    // "result,txt".
    EXPECT_EQ(Edit(CountEdit)->text().toStdString(), DefaultCount);
    EXPECT_EQ(Edit(FileNameEdit)->text().toStdString(), "result.txt");
}

TEST_F(CommaSeparatorWindow, OkOnTheUntouchedWindowWritesTheReportWithCommas) {
    EXPECT_EQ(Run([&] { QTest::keyClick(Edit(1), Qt::Key_Return); }),
              (std::vector<SeenDialog>{{"Finish", "Form3"}}));
    EXPECT_EQ(ReadBytes("result.txt"),
              ReadBytes(std::filesystem::path(VISCOFIT_TEST_DATA) / "default-report-comma.txt"));
}

} // namespace
