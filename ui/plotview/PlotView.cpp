// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plotview/PlotView.h"

#include "ui/plotview/FigurePainter.h"

#include <QEvent>
#include <QFontInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace viscofit::ui {

using namespace viscofit::plot;

namespace {

// The least share of its natural size a sheet is laid out at; smaller, its frames would be
// too small to read.
constexpr double LeastShare = 0.6;
// How far from a marker's centre, in the widget's pixels, a position still points at it: a
// little beyond the marker's edge.
constexpr double PickReach = 6.0;

} // namespace

PlotView::PlotView(QWidget* parent) : QWidget(parent) {
    // Lets the window's layout also make the widget smaller than its size hint, the case for which
    // Placed scales down.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PlotView::Show(SheetLayout layout, FigureSize naturalSize, char decimalSeparator) {
    layout_ = std::move(layout);
    naturalSize_ = naturalSize;
    decimalSeparator_ = decimalSeparator;
    // Drops the old sheet, which Placed would otherwise go on returning at an unchanged size.
    placed_.reset();
    updateGeometry();
    update();
}

void PlotView::Clear() {
    // Without a layout Placed returns nullptr, so nothing is painted and no point is found.
    Show(nullptr, {0.0, 0.0}, '.');
}

FigureOptions PlotView::Options() const {
    // QFontInfo gives pixels even for a font set in points, where QFont itself would answer -1.
    return {.fontSize = static_cast<double>(QFontInfo(font()).pixelSize()),
            .decimalSeparator = decimalSeparator_,
            .logLabels = LogLabels::TwoAndFive};
}

QSize PlotView::sizeHint() const {
    const double em = Options().Em();
    return QSize(static_cast<int>(std::ceil(naturalSize_.width * em)),
                 static_cast<int>(std::ceil(naturalSize_.height * em)));
}

// Painting and picking both go through this one cached placement, so a position is tested against
// the sheet as drawn. The pointer holds until placed_ is next reset.
const PlotView::Placement* PlotView::Placed() const {
    if (!layout_ || width() <= 0 || height() <= 0)
        return nullptr;
    if (!placed_) {
        const FigureOptions options = Options();
        const FigureSize least{naturalSize_.width * LeastShare * options.Em(),
                               naturalSize_.height * LeastShare * options.Em()};
        // Each direction is raised to its least size by itself. A widget of 300 by 400 with a
        // least size of 480 by 300 gets a sheet of 480 by 400, a scale of 0.625 and an offset of
        // (0, 75). A large enough widget gets scale 1 and no offset.
        const FigureSize size{std::max<double>(width(), least.width),
                              std::max<double>(height(), least.height)};
        const double scale = std::min(width() / size.width, height() / size.height);
        const QPointF offset((width() - scale * size.width) / 2, (height() - scale * size.height) / 2);
        placed_ = Placement{layout_(size, options), scale, offset};
    }
    return &*placed_;
}

std::optional<std::size_t> PlotView::PointAt(QPointF position) const {
    const Placement* placed = Placed();
    if (placed == nullptr)
        return std::nullopt;
    // Undoes paintEvent's transformation: with that scale and offset, (100, 200) becomes (160,
    // 200). The reach is divided likewise, 6 pixels becoming 9.6 sheet units.
    const QPointF at = (position - placed->offset) / placed->scale;
    for (const PlacedFigure& figure : placed->sheet.figures) {
        const FigurePoint local{at.x() - figure.at.x, at.y() - figure.at.y};
        if (local.x >= 0.0 && local.x <= figure.figure.width && local.y >= 0.0 &&
            local.y <= figure.figure.height)
            return PointNear(figure.figure, local, PickReach / placed->scale);
    }
    return std::nullopt;
}

void PlotView::paintEvent(QPaintEvent* /*event*/) {
    const Placement* placed = Placed();
    if (placed == nullptr)
        return;
    QPainter painter(this);
    // The offset is in widget pixels, so it must be applied before the scale.
    painter.translate(placed->offset);
    painter.scale(placed->scale, placed->scale);
    PaintSheet(painter, placed->sheet);
}

void PlotView::resizeEvent(QResizeEvent* event) {
    placed_.reset();
    QWidget::resizeEvent(event);
}

void PlotView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // Text size enters both the layout and the size hint, so both are renewed.
        placed_.reset();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace viscofit::ui
