// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as the calculation command sees it: the texts of its edit boxes, filled
// with the start-up texts, and a record of what the command did with it. Reading an edit
// box outside the window's numbering throws std::out_of_range.

#include "engine/CalculationCommand.h"
#include "engine/DefaultDataSet.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class TextsWindow : public viscofit::engine::CalculationWindow {
public:
    TextsWindow() {
        using namespace viscofit::engine;
        for (std::size_t row = 1; row <= DefaultRows.size(); ++row) {
            Cell(GridColumn::Viscosity, row) = DefaultRows[row - 1].viscosity;
            Cell(GridColumn::ShearRate, row) = DefaultRows[row - 1].shearRate;
            Cell(GridColumn::Temperature, row) = DefaultRows[row - 1].temperature;
        }
        Text(CountEdit) = DefaultCount;
        Text(FileNameEdit) = "result.txt";
    }

    std::string& Text(int editNumber) { return texts.at(Index(editNumber)); }
    std::string& Cell(viscofit::engine::GridColumn column, std::size_t row) {
        return Text(viscofit::engine::CellEdit(column, row));
    }

    std::string EditText(int editNumber) const override { return texts.at(Index(editNumber)); }
    void ShowMessage(std::string_view text) override { events.push_back("message: " + std::string(text)); }
    void ShowFinishDialog() override { events.push_back("finish dialog"); }
    void RefreshFileList() override { events.push_back("refresh"); }

    // Edit1 .. EditCount, in that order.
    std::array<std::string, viscofit::engine::EditCount> texts;
    std::vector<std::string> events;

private:
    static std::size_t Index(int editNumber) { return static_cast<std::size_t>(editNumber) - 1; }
};
