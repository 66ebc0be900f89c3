// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DesignPalette.h"

#include <QColor>

namespace viscofit::ui {

namespace {

// The face of windows and buttons; the formula picture is drawn on it.
constexpr QRgb Face = 0xECE9D8;
// Greyed texts keep a contrast of 4.5:1 on the face, their edges smoothed included.
constexpr QRgb GreyedText = 0x555555;

// Gives a role the same colour whether or not its window is the active one, so nothing changes
// shade when the focus moves to another window. fromRgb ignores the alpha byte, so 0x000000 is
// opaque black, not transparent.
void SetBothActiveStates(QPalette& palette, QPalette::ColorRole role, QRgb colour) {
    palette.setColor(QPalette::Active, role, QColor::fromRgb(colour));
    palette.setColor(QPalette::Inactive, role, QColor::fromRgb(colour));
}

} // namespace

QPalette DesignPalette() {
    struct RoleColour {
        QPalette::ColorRole role;
        QRgb enabled;
        QRgb disabled;
    };
    // A disabled Base takes the face colour, so a disabled edit box loses its white field and
    // blends into the window.
    static constexpr RoleColour roles[] = {
        {QPalette::Window, Face, Face},
        {QPalette::WindowText, 0x000000, GreyedText},
        {QPalette::Base, 0xFFFFFF, Face},
        {QPalette::AlternateBase, 0xF7F6F0, Face},
        {QPalette::ToolTipBase, 0xFFFFE1, 0xFFFFE1},
        {QPalette::ToolTipText, 0x000000, 0x000000},
        {QPalette::PlaceholderText, GreyedText, GreyedText},
        {QPalette::Text, 0x000000, GreyedText},
        {QPalette::Button, Face, Face},
        {QPalette::ButtonText, 0x000000, GreyedText},
        {QPalette::BrightText, 0xFFFFFF, 0xFFFFFF},
        {QPalette::Light, 0xFFFFFF, 0xFFFFFF},
        {QPalette::Midlight, 0xF1EFE2, 0xF1EFE2},
        {QPalette::Mid, 0xC5C2B2, 0xC5C2B2},
        {QPalette::Dark, 0xACA899, 0xACA899},
        {QPalette::Shadow, 0x716F64, 0x716F64},
        {QPalette::Highlight, 0x316AC5, 0xC5C2B2},
        {QPalette::HighlightedText, 0xFFFFFF, 0xFFFFFF},
        {QPalette::Link, 0x0000FF, GreyedText},
        {QPalette::LinkVisited, 0x800080, GreyedText},
    };
    // Starts from Qt's default palette, so a role left out of the table would keep a colour that
    // may come from the desktop's theme.
    QPalette palette;
    for (const RoleColour& entry : roles) {
        SetBothActiveStates(palette, entry.role, entry.enabled);
        // Disabled is a colour group of its own, which SetBothActiveStates leaves untouched.
        palette.setColor(QPalette::Disabled, entry.role, QColor::fromRgb(entry.disabled));
    }
    return palette;
}

} // namespace viscofit::ui
