// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout of the main window: every control with its place, text, font, enabled state
// and tab order, positions relative to the unscrolled client area.

#include "engine/WindowContract.h"
#include "ui/FormLayout.h"

#include <vector>

namespace viscofit::ui {

namespace MainFormWindow {
inline constexpr const char* Caption = "Viscosity Data Regression";
// The outer size of 679 x 619 less a sizeable frame and a title bar.
inline constexpr int ClientWidth = 671;
inline constexpr int ClientHeight = 585;
inline constexpr int BorderWidth = 2;
} // namespace MainFormWindow

// The default texts of the grid carry the given decimal separator.
std::vector<ControlEntry> MainFormControls(char decimalSeparator);

} // namespace viscofit::ui
