// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plotview/FigurePainter.h"

#include "plot/PlotStyle.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <string_view>

namespace viscofit::ui {

using namespace viscofit::plot;

namespace {

// Turns figures that are already laid out into QPainter calls: positions, colours and widths come
// from the data, and only the widths of texts are measured here. PaintFigure and PaintSheet save
// the caller's painter state, switch on antialiasing and hand over to a FigurePainter, which keeps
// the marker paths and the current font families. Texts use the font last set on the painter, so
// the families must be chosen first, then a size set, then the text drawn. What is drawn later
// covers what came before.
QColor ColourOf(Colour colour) {
    return QColor(QString::fromLatin1(colour.data(), static_cast<qsizetype>(colour.size())));
}

QPointF PointOf(FigurePoint point) {
    return {point.x, point.y};
}

// Butt ends and mitred corners, as SVG draws a stroke; Qt counts dashes in line widths.
QPen PenOf(Colour colour, double width, const std::vector<double>& dashes = {}) {
    QPen pen(ColourOf(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!dashes.empty()) {
        QList<qreal> pattern;
        for (const double length : dashes)
            pattern << length / width;
        // This also changes the pen's style from solid to custom dashes.
        pen.setDashPattern(pattern);
    }
    return pen;
}

QPen PenOf(const Stroke& stroke) {
    return PenOf(stroke.colour, stroke.width, stroke.dashes);
}

// The outline lies around the origin, so that Marker can place it by moving the painter there. An
// outline without corners stands for a circle of its radius.
QPainterPath MarkerPath(std::size_t shape) {
    const MarkerOutline outline = MarkerShape(shape);
    QPainterPath path;
    if (outline.corners.empty()) {
        path.addEllipse(QPointF(0.0, 0.0), outline.radius, outline.radius);
        return path;
    }
    path.moveTo(PointOf(outline.corners.front()));
    for (std::size_t i = 1; i < outline.corners.size(); ++i)
        path.lineTo(PointOf(outline.corners[i]));
    // Closing gives the first corner a mitred join like the others, where a line merely drawn back
    // to it would leave two butt ends.
    path.closeSubpath();
    return path;
}

// A font of the families as CSS lists them ("DejaVu Sans, Arial, sans-serif"). Unhinted glyphs
// keep their widths at every scale, so that an anchored text stays where it was put.
QFont FontOf(std::string_view families) {
    QStringList names;
    // Splitting at commas leaves a blank before each later name, which trimming removes: " Arial"
    // becomes "Arial". The order is kept, as Qt tries the families in turn.
    for (const QString& name :
         QString::fromUtf8(families.data(), static_cast<qsizetype>(families.size())).split(QLatin1Char(',')))
        names << name.trimmed();
    QFont font;
    font.setFamilies(names);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Builds the marker paths once, so a sheet's figures share them. It holds the painter by
// reference, which must outlive it.
class FigurePainter {
public:
    explicit FigurePainter(QPainter& painter) : painter_(painter) {
        for (std::size_t shape = 0; shape < MarkerShapeCount; ++shape)
            markers_[shape] = MarkerPath(shape);
    }

    // Draws from back to front: background, title, axes with their grid, frame, zero line, series,
    // legend and models. Moving a step changes what covers what.
    void Figure(const plot::Figure& f) {
        font_ = FontOf(f.fontFamilies);
        const QRectF frame(QPointF(f.frame.left, f.frame.top), QPointF(f.frame.right, f.frame.bottom));
        painter_.fillRect(QRectF(0.0, 0.0, f.width, f.height), Qt::white);
        SetFontSize(f.titleFontSize, true);
        Text(f.title);
        // Also ends the title's bold, since each size starts again from font_.
        SetFontSize(f.fontSize);
        for (const FigureAxis& axis : f.axes)
            Axis(axis);
        // The frame comes after the axes, so that grid lines ending on it do not paint over it.
        painter_.setPen(PenOf("#000000", 1.0));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(frame);
        if (f.zeroLine)
            Line(*f.zeroLine);
        for (const FigureSeries& series : f.series) {
            painter_.save();
            // Keeps curves inside the frame; intersecting respects a clip the caller has already
            // set.
            painter_.setClipRect(frame, Qt::IntersectClip);
            painter_.setBrush(Qt::NoBrush);
            for (const FigureCurve& curve : series.curves) {
                painter_.setPen(PenOf(curve.stroke));
                QPolygonF line;
                for (const FigurePoint& point : curve.points)
                    line << PointOf(point);
                painter_.drawPolyline(line);
            }
            // Lifts the clip before the markers, so that one on the frame's edge is drawn whole.
            painter_.restore();
            for (const FigureMarker& marker : series.markers)
                Marker(marker);
        }
        if (f.legend) {
            SetFontSize(f.legend->fontSize);
            for (const LegendEntry& entry : f.legend->entries) {
                Line(entry.line);
                Marker(entry.marker);
                Text(entry.label);
            }
        }
        if (f.models) {
            SetFontSize(f.models->fontSize);
            for (const ModelFigures& model : f.models->models) {
                if (model.keyLine)
                    Line(*model.keyLine);
                if (model.name)
                    Text(*model.name);
                for (const PlacedText& figure : model.figures)
                    Text(figure);
            }
        }
    }

    void Table(const TextTable& table) {
        // Set anew because a figure drawn before leaves its own families in font_.
        font_ = FontOf(PlotFontFamilies);
        for (const FigureLine& rule : table.rules)
            Line(rule);
        SetFontSize(table.fontSize);
        for (const PlacedText& text : table.texts)
            Text(text);
    }

private:
    // In points of the device's resolution, which take fractions, unlike pixels.
    void SetFontSize(double pixels, bool bold = false) {
        QFont font = font_;
        // Cancels the device's resolution: 12 pixels at 96 dots per inch are 9 points, which Qt
        // draws 12 units high again.
        font.setPointSizeF(pixels * 72.0 / painter_.device()->logicalDpiY());
        font.setBold(bold);
        painter_.setFont(font);
    }

    // Labels and caption take the font the caller has set. At each mark the tick is drawn after
    // the grid line and so stays visible where they meet.
    void Axis(const FigureAxis& axis) {
        const QPen tickPen = PenOf(axis.stroke);
        for (const AxisMark& mark : axis.marks) {
            painter_.setPen(PenOf(mark.gridColour, axis.stroke.width));
            painter_.drawLine(PointOf(mark.gridFrom), PointOf(mark.gridTo));
            painter_.setPen(tickPen);
            painter_.drawLine(PointOf(mark.tickFrom), PointOf(mark.tickTo));
            if (mark.label)
                Text(*mark.label);
        }
        Text(axis.caption);
    }

    void Line(const FigureLine& line) {
        painter_.setPen(PenOf(line.stroke));
        painter_.drawLine(PointOf(line.from), PointOf(line.to));
    }

    // Saving and restoring keeps the shift and the fill from reaching what is drawn next. The
    // shape indexes the array directly, so it must be below MarkerShapeCount.
    void Marker(const FigureMarker& marker) {
        painter_.save();
        painter_.translate(PointOf(marker.at));
        painter_.setPen(PenOf(marker.outline, marker.outlineWidth));
        painter_.setBrush(ColourOf(marker.fill));
        painter_.drawPath(markers_[marker.shape]);
        painter_.restore();
    }

    void Text(const PlacedText& text) {
        const QString shown = QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size()));
        // Measured for the device drawn on, so that the width agrees with the glyphs painted
        // there.
        const qreal width = QFontMetricsF(painter_.font(), painter_.device()).horizontalAdvance(shown);
        // The text's start relative to its anchor: for a width of 40 it is 0, -20 or -40.
        const qreal left = text.anchor == TextAnchor::Start    ? 0.0
                           : text.anchor == TextAnchor::Middle ? -width / 2
                                                               : -width;
        painter_.save();
        // Moving before turning makes the anchor the centre of the turn. The offset then runs
        // along the turned baseline, so a middle-anchored caption stays centred on its point.
        painter_.translate(PointOf(text.at));
        if (text.upward)
            painter_.rotate(-90.0);
        // Set each time, as lines and markers leave their own pens behind.
        painter_.setPen(Qt::black);
        painter_.drawText(QPointF(left, 0.0), shown);
        painter_.restore();
    }

    QPainter& painter_;
    QFont font_;
    QPainterPath markers_[MarkerShapeCount];
};

} // namespace

// The outer save and restore give the caller back its font, pen, brush and hints.
void PaintFigure(QPainter& painter, const plot::Figure& figure) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    FigurePainter(painter).Figure(figure);
    painter.restore();
}

void PaintSheet(QPainter& painter, const FigureSheet& sheet) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Fills the whole sheet, including the room between figures, which they do not paint
    // themselves.
    painter.fillRect(QRectF(0.0, 0.0, sheet.width, sheet.height), Qt::white);
    FigurePainter figures(painter);
    for (const PlacedFigure& placed : sheet.figures) {
        // Each figure is placed from the sheet's origin; without the restore the shifts would add
        // up.
        painter.save();
        painter.translate(PointOf(placed.at));
        figures.Figure(placed.figure);
        painter.restore();
    }
    if (sheet.table) {
        painter.save();
        painter.translate(PointOf(sheet.table->at));
        figures.Table(sheet.table->table);
        painter.restore();
    }
    painter.restore();
}

} // namespace viscofit::ui
