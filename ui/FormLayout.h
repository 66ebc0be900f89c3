// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows are laid out from fixed data: one row per control, giving its kind, name, place,
// text, font, enabled state and tab order. The rows are read once, when a window is created;
// nothing changes a layout or an enabled state afterwards.

#include "ui/Controls.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QWidget;
class QFont;

namespace viscofit::ui {

enum class ControlKind {
    Label,
    Edit,
    Button,
    Panel,
    GroupBox,
    Image,
    DriveComboBox,
    DirectoryListBox,
    FileListBox
};

enum class Bevel { Raised, LoweredInner };

namespace Colour {
inline constexpr std::uint32_t Black = 0x000000;
inline constexpr std::uint32_t Blue = 0x0000FF;
inline constexpr std::uint32_t Maroon = 0x800000;
} // namespace Colour

struct FontStyle {
    int pixelSize = 12;
    bool bold = false;
    std::uint32_t colour = Colour::Black;
};

struct ControlEntry {
    ControlKind kind;
    std::string name;
    // The containing panel or group box; empty for the window itself.
    std::string parent = {};
    int left = 0;
    int top = 0;
    // A label with no width takes the size of its text.
    int width = 0;
    int height = 0;
    // Caption or default text; for a picture, the resource it shows.
    std::string text = {};
    FontStyle font = {};
    bool enabled = true;
    // Position among the controls of the same container; -1 for controls outside the tab order.
    int tabOrder = -1;
    bool tabStop = true;
    ButtonKind button = ButtonKind::Ok;
    Bevel bevel = Bevel::Raised;
    // Shown when the pointer rests on the control, enabled or not.
    std::string toolTip = {};
};

// The family every window and control of the program is designed with.
QFont DesignFont(const FontStyle& style);

// Creates the controls on the surface in the order of the rows, later rows on top of
// earlier ones, and chains the tab order: each container's controls by their tab order,
// the content of a container right after the container. Returns the tab stops in that order.
std::vector<QWidget*> BuildControls(QWidget* surface, std::span<const ControlEntry> entries);

// Places a top-level window in the middle of its screen.
void CentreOnScreen(QWidget* window);

} // namespace viscofit::ui
