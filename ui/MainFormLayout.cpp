// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainFormLayout.h"

#include "engine/DefaultDataSet.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace viscofit::ui {

using namespace viscofit::engine;

namespace {

// Produces the main window's controls as plain data rows, which BuildControls later turns into
// widgets. MainFormControls starts with the panel and headings, appends the row labels and the
// grid, and ends with the count field, folder controls, file name and buttons. Grid texts come
// from the default data set, rewritten with the caller's decimal separator. Row order decides
// which control lies on top, while the tabOrder values alone decide how Tab travels. The names
// matter too, since TForm1 finds its edit boxes, buttons and folder controls by them.
constexpr std::array<int, 3> ColumnLeft = {56, 208, 360};
// The temperatures of these rows are fixed: their cells only show the default.
constexpr std::size_t FixedTemperatureRows = 30;
constexpr FontStyle Cell = {12, false, Colour::Black};
constexpr FontStyle RowNumber = {13, true, Colour::Black};
constexpr FontStyle Heading = {12, true, Colour::Black};
constexpr FontStyle Caption15 = {15, false, Colour::Blue};

// The default texts are written with '.'; they show the separator the calculation reads, so
// that the untouched window computes under any locale.
std::string WithSeparator(std::string_view text, char decimalSeparator) {
    // Works on a copy, as the view refers to text that must stay unchanged. With ',' as separator
    // "280.0" becomes "280,0"; with '.' nothing changes.
    std::string shown(text);
    std::ranges::replace(shown, '.', decimalSeparator);
    return shown;
}

// The distinct temperatures of the start-up rows, in whole degrees: "280, 285 and 290".
std::string MeasuredTemperatures() {
    // Temperatures keep the order of their first appearance; they are not sorted.
    std::vector<std::string> distinct;
    for (const DefaultRow& row : DefaultRows) {
        std::string whole(row.temperature);
        // The fraction is cut off, not rounded, so 285.7 would be listed as 285. A text without a
        // point stays whole, because find then returns npos.
        whole = whole.substr(0, whole.find('.'));
        if (std::ranges::find(distinct, whole) == distinct.end())
            distinct.push_back(whole);
    }
    std::string text;
    // The last entry is joined with " and ", the ones between with ", ". A single temperature
    // stands alone, since the test for the first entry comes first.
    for (std::size_t i = 0; i < distinct.size(); ++i)
        text += (i == 0 ? "" : i + 1 == distinct.size() ? " and " : ", ") + distinct[i];
    return text;
}

// The row bounds and temperatures are taken from the constant and the default data, so the tip
// follows when either changes.
std::string FixedTemperatureTip() {
    return "Fixed: the temperatures of rows 1–" + std::to_string(FixedTemperatureRows) +
           " cannot be changed; rows 1–" + std::to_string(DefaultRows.size()) + " are measured at " +
           MeasuredTemperatures() + " °C.";
}

// Rows count from 1: row 1 lies at 96 and row 40 at 96 + 16 * 39 = 720. The step of 16 is less
// than the cell height of 20, so neighbouring cells overlap by 4 pixels and the lower one, created
// later, covers the edge of the upper.
int RowTop(std::size_t row) {
    return 96 + 16 * (static_cast<int>(row) - 1);
}

// The rows of the default data set are filled at start-up, the rows below them empty.
std::string_view DefaultCellText(GridColumn column, std::size_t row) {
    // The bound is tested before the array is indexed, and row - 1 requires a row of at least 1.
    return row > DefaultRows.size() ? std::string_view() : ColumnText(DefaultRows[row - 1], column);
}

// Cells are added column by column, from the top down, which the overlap of neighbouring rows
// relies on. The tab position comes from the edit number instead, so it does not depend on this
// loop order.
void AddGrid(std::vector<ControlEntry>& controls, char decimalSeparator) {
    const std::string fixedTip = FixedTemperatureTip();
    for (std::size_t column = 1; column <= GridColumns; ++column) {
        const auto gridColumn = static_cast<GridColumn>(column);
        for (std::size_t row = 1; row <= GridRows; ++row) {
            const int number = CellEdit(gridColumn, row);
            // Only the last column is fixed, and only down to row 30; the temperature cell of row
            // 31 is already open to typing.
            const bool fixed = column == GridColumns && row <= FixedTemperatureRows;
            controls.push_back({.kind = ControlKind::Edit,
                                .name = "Edit" + std::to_string(number),
                                .left = ColumnLeft[column - 1],
                                .top = RowTop(row),
                                .width = 80,
                                .height = 20,
                                .text = WithSeparator(DefaultCellText(gridColumn, row), decimalSeparator),
                                .font = Cell,
                                .enabled = !fixed,
                                .tabOrder = number - 1,
                                .toolTip = fixed ? fixedTip : std::string()});
        }
    }
}

// Label5 is the caption of the count field, so the numbering skips it: row 4 is Label4, row 5 is
// Label6 and row 40 is Label41. Below row 30 the labels sit 4 pixels lower, so row 31 has its
// label at 580 beside a cell at 576. Numbers are padded to three characters, and one of more than
// three digits would make the unsigned 3 - size wrap around.
void AddRowLabels(std::vector<ControlEntry>& controls) {
    for (std::size_t row = 1; row <= GridRows; ++row) {
        std::string number = std::to_string(row);
        controls.push_back({.kind = ControlKind::Label,
                            .name = "Label" + std::to_string(row <= 4 ? row : row + 1),
                            .left = 16,
                            .top = RowTop(row) + (row > FixedTemperatureRows ? 4 : 0),
                            .text = std::string(3 - number.size(), ' ') + number,
                            .font = RowNumber});
    }
}

} // namespace

// Left and top of a row with a parent count from that container: Edit122 has 12, 17 inside
// GroupBox1, which itself stands at 471, 364. Its tab position 0 likewise counts only within the
// group box.
std::vector<ControlEntry> MainFormControls(char decimalSeparator) {
    // clang-format off
    std::vector<ControlEntry> controls = {
        {.kind = ControlKind::Panel, .name = "Panel1", .left = 80, .top = 8, .width = 489, .height = 33,
         .tabOrder = 127, .tabStop = false, .bevel = Bevel::LoweredInner},
        {.kind = ControlKind::Label, .name = "Label48", .parent = "Panel1", .left = 8, .top = 8,
         .text = "Regression Function : ", .font = {16, false, Colour::Maroon}},
        {.kind = ControlKind::Image, .name = "Image1", .parent = "Panel1", .left = 160, .top = 8, .width = 321,
         .height = 22, .text = ":/formula.bmp"},
        {.kind = ControlKind::Label, .name = "Label5", .left = 32, .top = 58, .text = "Number of Data Set:",
         .font = Caption15},
        {.kind = ControlKind::Label, .name = "Label45", .left = 40, .top = 80, .text = "Viscosity(gf.s/cm2)",
         .font = Heading},
        {.kind = ControlKind::Label, .name = "Label46", .left = 200, .top = 80, .text = "Shear Rate(1/s)",
         .font = Heading},
        {.kind = ControlKind::Label, .name = "Label47", .left = 352, .top = 80, .text = "Temperature(℃)",
         .font = Heading},
    };
    // clang-format on
    AddRowLabels(controls);
    // Only the grid receives the separator; the count and the file name "result.txt" below are
    // shown as written, so the point in the name survives under any locale. Tab positions carry on
    // from the grid: 120 for the count, then 121 for Close, 122 for OK and 123 for Clear Data,
    // although Close is listed last.
    AddGrid(controls, decimalSeparator);
    // clang-format off
    const std::vector<ControlEntry> rest = {
        {.kind = ControlKind::Edit, .name = "Edit121", .left = 176, .top = 56, .width = 65, .height = 20,
         .text = DefaultCount, .font = Cell, .enabled = false, .tabOrder = 120,
         .toolTip = std::string("Fixed: the count is ") + DefaultCount + "."},
        {.kind = ControlKind::Label, .name = "Label42", .left = 456, .top = 736, .width = 4, .height = 12,
         .enabled = false},
        {.kind = ControlKind::Label, .name = "Label44", .left = 486, .top = 83, .text = "Folder for Saving",
         .font = Caption15},
        {.kind = ControlKind::DriveComboBox, .name = "DriveComboBox1", .left = 472, .top = 104, .width = 153,
         .height = 18, .tabOrder = 124},
        {.kind = ControlKind::DirectoryListBox, .name = "DirectoryListBox1", .left = 472, .top = 128,
         .width = 153, .height = 97, .tabOrder = 125},
        {.kind = ControlKind::FileListBox, .name = "FileListBox1", .left = 472, .top = 240, .width = 153,
         .height = 113, .tabOrder = 126},
        {.kind = ControlKind::GroupBox, .name = "GroupBox1", .left = 471, .top = 364, .width = 154, .height = 49,
         .text = "Save File Name", .font = {12, false, Colour::Blue}, .tabOrder = 128, .tabStop = false},
        {.kind = ControlKind::Edit, .name = "Edit122", .parent = "GroupBox1", .left = 12, .top = 17,
         .width = 120, .height = 20, .text = "result.txt", .font = Cell, .tabOrder = 0},
        {.kind = ControlKind::Button, .name = "BitBtn1", .left = 495, .top = 424, .width = 110, .height = 33,
         .text = "OK", .tabOrder = 122, .button = ButtonKind::Ok},
        {.kind = ControlKind::Button, .name = "BitBtn3", .left = 495, .top = 472, .width = 110, .height = 25,
         .text = "Clear Data(&R)", .tabOrder = 123, .button = ButtonKind::Retry},
        {.kind = ControlKind::Button, .name = "BitBtn2", .left = 495, .top = 512, .width = 110, .height = 33,
         .text = "Close(&C)", .tabOrder = 121, .button = ButtonKind::Close},
    };
    // clang-format on
    controls.insert(controls.end(), rest.begin(), rest.end());
    return controls;
}

} // namespace viscofit::ui
