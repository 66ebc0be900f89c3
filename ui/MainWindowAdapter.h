// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/CalculationCommand.h"

namespace viscofit::ui {

class TForm1;

// What the calculation command reads of the main window and shows through it.
class MainWindowAdapter final : public engine::CalculationWindow {
public:
    explicit MainWindowAdapter(TForm1& form) : form_(form) {}

    std::string EditText(int editNumber) const override;
    bool RefusesFileName(std::string_view name) const override;
    void ShowMessage(std::string_view text) override;
    void ShowFinishDialog() override;
    void RefreshFileList() override;

private:
    TForm1& form_;
};

} // namespace viscofit::ui
