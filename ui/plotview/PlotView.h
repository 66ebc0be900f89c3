// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A widget that paints a sheet of figures, laid out afresh for its own size with texts of its
// own font's size: they are as large as the rest of the window's at any scale, and the plots
// take the room the window gives them. Where the widget is smaller than a readable plot needs, the sheet is
// laid out at that least size and drawn smaller, centred. A position in the widget maps back
// to the measurement whose marker is under it.

#include "plot/FigureSheet.h"

#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>

namespace viscofit::ui {

// Lays the figures out for a size and the options of the texts.
using SheetLayout =
    std::function<plot::FigureSheet(plot::FigureSize size, const plot::FigureOptions& options)>;

class PlotView : public QWidget {
    Q_OBJECT
public:
    explicit PlotView(QWidget* parent = nullptr);

    // What to show: naturalSize is the sheet's size at the 12-pixel font, which the widget
    // asks for, grown with its font.
    void Show(SheetLayout layout, plot::FigureSize naturalSize, char decimalSeparator);
    void Clear();

    // The measurement whose marker is nearest to the position, within a few pixels of it, as
    // its index in the points of the figure's input.
    std::optional<std::size_t> PointAt(QPointF position) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Placement {
        plot::FigureSheet sheet;
        double scale;
        QPointF offset;
    };

    plot::FigureOptions Options() const;
    const Placement* Placed() const;

    SheetLayout layout_;
    plot::FigureSize naturalSize_{0.0, 0.0};
    char decimalSeparator_ = '.';
    // Laid out when first needed after a change of the size, the font or what is shown.
    mutable std::optional<Placement> placed_;
};

} // namespace viscofit::ui
