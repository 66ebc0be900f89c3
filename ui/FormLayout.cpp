// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FormLayout.h"

#include "ui/folders/DirectoryListBox.h"
#include "ui/folders/DriveComboBox.h"
#include "ui/folders/FileListBox.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <map>
#include <vector>

namespace viscofit::ui {

namespace {
// Turns a flat table of control entries into a tree of Qt widgets and links their tab order.
// BuildControls goes through the table once, creating, naming and placing each control and noting
// it by name, so that later entries can find their container. AppendTabChain then walks the same
// table container by container to put the focusable controls in order. The Qt parents own the
// widgets; the returned pointers do not.
constexpr int DesignFontStretch = 91;
} // namespace

// The family is the design font's name, which ViscofitApplication maps to an installed one. The
// stretch is a percentage: a caption 110 pixels wide in the substitute comes to about 100.
QFont DesignFont(const FontStyle& style) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(style.pixelSize);
    font.setBold(style.bold);
    // The substitute draws Latin letters about a tenth wider than the design font, and the
    // layout's captions were fitted to the design font's widths.
    font.setStretch(DesignFontStretch);
    return font;
}

namespace {

// The Disabled group is left alone, so a disabled control still shows the palette's grey instead
// of its own colour.
void SetTextColour(QWidget* control, QPalette::ColorRole role, std::uint32_t colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Active, role, QColor::fromRgb(colour));
    palette.setColor(QPalette::Inactive, role, QColor::fromRgb(colour));
    control->setPalette(palette);
}

QWidget* CreateControl(const ControlEntry& entry, QWidget* parent) {
    const QString text = QString::fromStdString(entry.text);
    switch (entry.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text, parent);
        // Keeps Qt from reading a caption that looks like markup as rich text.
        label->setTextFormat(Qt::PlainText);
        SetTextColour(label, QPalette::WindowText, entry.font.colour);
        return label;
    }
    case ControlKind::Edit: {
        auto* edit = new EditBox(parent);
        edit->setText(text);
        SetTextColour(edit, QPalette::Text, entry.font.colour);
        return edit;
    }
    case ControlKind::Button: {
        auto* button = new BitButton(entry.button, parent);
        button->setText(text);
        SetTextColour(button, QPalette::ButtonText, entry.font.colour);
        return button;
    }
    case ControlKind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameStyle(entry.bevel == Bevel::Raised ? QFrame::Panel | QFrame::Raised
                                                          : QFrame::Box | QFrame::Raised);
        panel->setLineWidth(1);
        panel->setMidLineWidth(0);
        return panel;
    }
    case ControlKind::GroupBox: {
        auto* group = new GroupBox(text, parent);
        SetTextColour(group, QPalette::WindowText, entry.font.colour);
        return group;
    }
    case ControlKind::Image: {
        auto* image = new QLabel(parent);
        // For an image the entry's text is the path of the picture, not a caption.
        image->setPixmap(QPixmap(text));
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return image;
    }
    case ControlKind::DriveComboBox:
        return new DriveComboBox(parent);
    case ControlKind::DirectoryListBox:
        return new DirectoryListBox(parent);
    case ControlKind::FileListBox:
        return new FileListBox(parent);
    }
    return nullptr;
}

bool TakesFocus(ControlKind kind) {
    return kind != ControlKind::Label && kind != ControlKind::Image && kind != ControlKind::Panel &&
           kind != ControlKind::GroupBox;
}

using ControlsByName = std::map<std::string, QWidget*, std::less<>>;

void AppendTabChain(std::span<const ControlEntry> entries, const ControlsByName& controls,
                    const std::string& container, std::vector<QWidget*>& chain) {
    std::vector<const ControlEntry*> ordered;
    for (const ControlEntry& entry : entries) {
        // A negative tab order leaves out the control and, since only ordered entries are
        // descended into, everything inside it.
        if (entry.parent == container && entry.tabOrder >= 0)
            ordered.push_back(&entry);
    }
    // Stable, so entries with equal tab orders keep their order in the table.
    std::ranges::stable_sort(ordered, {}, &ControlEntry::tabOrder);
    for (const ControlEntry* entry : ordered) {
        if (entry->tabStop && TakesFocus(entry->kind))
            chain.push_back(controls.at(entry->name));
        // A container's controls come at the container's own place, even when it takes no focus
        // itself: A (0), a panel (1) holding B, and C (2) give A, B, C. Names must not be empty,
        // as the empty name stands for the surface.
        AppendTabChain(entries, controls, entry->name, chain);
    }
}

} // namespace

std::vector<QWidget*> BuildControls(QWidget* surface, std::span<const ControlEntry> entries) {
    ControlsByName controls;
    for (const ControlEntry& entry : entries) {
        // A container must stand before its contents in the table; at() throws std::out_of_range
        // for a name not built yet.
        QWidget* parent = entry.parent.empty() ? surface : controls.at(entry.parent);
        QWidget* control = CreateControl(entry, parent);
        control->setObjectName(QString::fromStdString(entry.name));
        control->setFont(DesignFont(entry.font));
        control->move(entry.left, entry.top);
        // The font is set before this, because adjustSize measures the text with it. Without a
        // width the entry's height is ignored too.
        if (entry.width > 0)
            control->resize(entry.width, entry.height);
        else
            control->adjustSize();
        control->setEnabled(entry.enabled);
        control->setToolTip(QString::fromStdString(entry.toolTip));
        if (!entry.tabStop || !TakesFocus(entry.kind))
            control->setFocusPolicy(Qt::NoFocus);
        controls.emplace(entry.name, control);
    }

    std::vector<QWidget*> chain;
    AppendTabChain(entries, controls, {}, chain);
    // Starting at 1 makes an empty or single-entry chain need no special case.
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    return chain;
}

void CentreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        return;
    // The whole screen counts, panels included. Its origin matters with several screens: a window
    // 298 wide on a 1920-wide screen that starts at x = 1920 goes to 1920 + 811 = 2731.
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - window->width()) / 2,
                 area.y() + (area.height() - window->height()) / 2);
}

} // namespace viscofit::ui
