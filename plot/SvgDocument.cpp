// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/SvgDocument.h"

#include "plot/PlotStyle.h"
#include "plot/SvgNumber.h"
#include "plot/XmlText.h"

namespace viscofit::plot {

namespace {

// Writes figures as SVG text by appending to one string. Each SvgDocument overload opens the root
// element and hands its figures to a FigureWriter, whose Body writes definitions first and then
// the parts in painting order, later ones covering earlier ones. Marker outlines and the clip path
// are defined once and referred to by id, so definition and reference must use the same prefix.
// The attribute helpers return text with a leading space, or nothing, so that they can be joined
// directly.
constexpr std::string_view Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// The xlink prefix is needed by the href of the markers. Nested svg elements inherit both
// namespaces, so only the root declares them.
constexpr std::string_view Namespaces =
    " xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";

// The outline of a marker as path data: a circle as two arcs, a polygon with H and V where a
// side is level or upright.
std::string MarkerPathData(const MarkerOutline& outline) {
    // Two arcs are needed because an arc that ends where it starts draws nothing. Radius 4.5 goes
    // from 4.5,0 to -4.5,0 and back.
    if (outline.corners.empty()) {
        const std::string r = ShortestNumber(outline.radius);
        const std::string arc = "A" + r + "," + r + " 0 1,1 ";
        return "M" + r + ",0" + arc + ShortestNumber(-outline.radius) + ",0" + arc + r + ",0Z";
    }
    const auto& corners = outline.corners;
    std::string d = "M" + ShortestNumber(corners.front().x) + "," + ShortestNumber(corners.front().y);
    // The square of MarkerShape becomes M-4,-4H4V4H-4Z, where Z draws the last side. The exact
    // comparisons suffice because the corners are literals, not computed values.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const FigurePoint& from = corners[i - 1];
        const FigurePoint& to = corners[i];
        if (to.y == from.y)
            d += "H" + ShortestNumber(to.x);
        else if (to.x == from.x)
            d += "V" + ShortestNumber(to.y);
        else
            d += "L" + ShortestNumber(to.x) + "," + ShortestNumber(to.y);
    }
    return d + "Z";
}

// A solid line gets no attribute at all; the pattern {8, 3, 2, 3} gives stroke-dasharray="8 3 2
// 3".
std::string Dashes(const std::vector<double>& dashes) {
    if (dashes.empty())
        return "";
    std::string pattern;
    for (const double length : dashes)
        pattern += (pattern.empty() ? "" : " ") + ShortestNumber(length);
    return " stroke-dasharray=\"" + pattern + "\"";
}

std::string StrokeAttributes(const Stroke& stroke) {
    return " stroke=\"" + std::string(stroke.colour) + "\" stroke-width=\"" + ShortestNumber(stroke.width) +
           '"' + Dashes(stroke.dashes);
}

std::string Ends(FigurePoint from, FigurePoint to) {
    return " x1=\"" + SvgNumber(from.x) + "\" y1=\"" + SvgNumber(from.y) + "\" x2=\"" + SvgNumber(to.x) +
           "\" y2=\"" + SvgNumber(to.y) + '"';
}

std::string Anchor(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::Middle:
        return " text-anchor=\"middle\"";
    case TextAnchor::End:
        return " text-anchor=\"end\"";
    // Start is the default of SVG, so the attribute is left out.
    case TextAnchor::Start:
        break;
    }
    return "";
}

// A text element, with attributes before its position and more after its anchor.
std::string Text(const PlacedText& text, std::string_view before, std::string_view after = "") {
    // Upward text is moved first and then turned about its own position. With x and y attributes,
    // a plain rotate(-90) would swing it around the origin and out of place.
    const std::string position =
        text.upward ? " transform=\"translate(" + SvgNumber(text.at.x) + ' ' + SvgNumber(text.at.y) +
                          ") rotate(-90)\""
                    : " x=\"" + SvgNumber(text.at.x) + "\" y=\"" + SvgNumber(text.at.y) + '"';
    return "<text" + std::string(before) + position + Anchor(text.anchor) + std::string(after) + ">" +
           EscapeXmlText(text.text) + "</text>\n";
}

// The families are written unescaped between double quotes, so a family name that needs quotes
// must use single ones.
std::string FontAttributes(const Figure& figure) {
    return " font-family=\"" + std::string(figure.fontFamilies) + "\" font-size=\"" +
           SvgNumber(figure.fontSize) + '"';
}

// The parts of one figure; ids take the prefix, so that several figures share a document.
class FigureWriter {
public:
    // Keeps references to the figure and the output, so both must outlive the writer.
    FigureWriter(const Figure& figure, std::string& out, std::string idPrefix)
        : figure_(figure), out_(out), prefix_(std::move(idPrefix)) {}

    // Everything inside the figure's svg element; the background fills the element's viewport.
    void Body() {
        const Figure& f = figure_;
        // This title element names the figure for viewers and screen readers; the visible title is
        // the text element written after the background.
        out_ += "<title>" + EscapeXmlText(f.title.text) + "</title>\n";
        out_ += "<defs>\n";
        // Curves refer to this clip path and are cut at the frame. Markers do not, so one on the
        // frame's edge is drawn whole.
        out_ += "<clipPath id=\"" + prefix_ + "frame\"><rect x=\"" + SvgNumber(f.frame.left) + "\" y=\"" +
                SvgNumber(f.frame.top) + "\" width=\"" + SvgNumber(f.frame.right - f.frame.left) +
                "\" height=\"" + SvgNumber(f.frame.bottom - f.frame.top) + "\"/></clipPath>\n";
        // A marker whose shape is not below markerShapes would refer to an id that is not defined,
        // and nothing would be drawn for it.
        for (std::size_t k = 0; k < f.markerShapes; ++k)
            out_ += "<path id=\"" + prefix_ + "marker-" + std::to_string(k) + "\" d=\"" +
                    MarkerPathData(MarkerShape(k)) + "\"/>\n";
        out_ += "</defs>\n";
        // SVG paints in document order, so the background has to come before anything visible.
        out_ += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
        out_ += Text(f.title, " class=\"title\"",
                     " font-size=\"" + SvgNumber(f.titleFontSize) + "\" font-weight=\"bold\"");
        // The axes come before the frame and the series, so that the grid lies beneath the data
        // and the frame's edge covers the ends of the grid lines.
        for (const FigureAxis& axis : f.axes)
            Axis(axis);
        out_ += "<rect class=\"frame\" x=\"" + SvgNumber(f.frame.left) + "\" y=\"" + SvgNumber(f.frame.top) +
                "\" width=\"" + SvgNumber(f.frame.right - f.frame.left) + "\" height=\"" +
                SvgNumber(f.frame.bottom - f.frame.top) + "\" fill=\"none\" stroke=\"#000000\"/>\n";
        if (f.zeroLine)
            out_ += "<line class=\"zero\"" + Ends(f.zeroLine->from, f.zeroLine->to) +
                    StrokeAttributes(f.zeroLine->stroke) + "/>\n";
        for (std::size_t k = 0; k < f.series.size(); ++k)
            Series(f.series[k], k);
        if (f.legend)
            Legend(*f.legend);
        if (f.models)
            Models(*f.models);
    }

private:
    // The group's stroke colour and width are inherited by the ticks. Grid lines override the
    // colour, and texts set stroke to none, since they would otherwise get an outline that makes
    // them look bold.
    void Axis(const FigureAxis& axis) {
        out_ += "<g class=\"" + std::string(axis.across ? "x-axis" : "y-axis") + "\" stroke=\"" +
                std::string(axis.stroke.colour) + "\" stroke-width=\"" + ShortestNumber(axis.stroke.width) +
                "\">\n";
        for (const AxisMark& mark : axis.marks) {
            out_ += "<line class=\"" + std::string(mark.major ? "major" : "minor-grid") + '"' +
                    Ends(mark.gridFrom, mark.gridTo) + " stroke=\"" + std::string(mark.gridColour) + "\"/>\n";
            out_ += "<line" + Ends(mark.tickFrom, mark.tickTo) + "/>\n";
            if (mark.label)
                out_ += Text(*mark.label, " stroke=\"none\"");
        }
        out_ += Text(axis.caption, " stroke=\"none\"");
        out_ += "</g>\n";
    }

    void Series(const FigureSeries& series, std::size_t k) {
        out_ += "<g class=\"series\" id=\"" + prefix_ + "series-" + std::to_string(k) + "\">\n";
        for (const FigureCurve& curve : series.curves) {
            out_ += "<path class=\"curve\" clip-path=\"url(#" + prefix_ + "frame)\" fill=\"none\"" +
                    StrokeAttributes(curve.stroke) + " d=\"";
            // Two points give M1,2 L3,4; a curve without points leaves the data empty and draws
            // nothing.
            for (std::size_t s = 0; s < curve.points.size(); ++s)
                out_ +=
                    (s == 0 ? "M" : " L") + SvgNumber(curve.points[s].x) + ',' + SvgNumber(curve.points[s].y);
            out_ += "\"/>\n";
        }
        for (const FigureMarker& marker : series.markers)
            Marker(marker, "point");
        out_ += "</g>\n";
    }

    // The outlines are centred on the origin, so x and y place the marker's centre. The defined
    // paths carry no fill or stroke of their own and take them from this element, which lets one
    // shape serve all colours.
    void Marker(const FigureMarker& marker, std::string_view kind) {
        out_ += "<use class=\"" + std::string(kind) + "\" xlink:href=\"#" + prefix_ + "marker-" +
                std::to_string(marker.shape) + "\" x=\"" + SvgNumber(marker.at.x) + "\" y=\"" +
                SvgNumber(marker.at.y) + "\" fill=\"" + std::string(marker.fill) + "\" stroke=\"" +
                std::string(marker.outline) + "\" stroke-width=\"" + ShortestNumber(marker.outlineWidth) +
                "\"/>\n";
    }

    // The font size is set once on the group and inherited by the labels; the markers keep the
    // size they have in the plot.
    void Legend(const FigureLegend& legend) {
        out_ += "<g class=\"legend\" font-size=\"" + SvgNumber(legend.fontSize) + "\">\n";
        for (const LegendEntry& entry : legend.entries) {
            out_ +=
                "<line" + Ends(entry.line.from, entry.line.to) + StrokeAttributes(entry.line.stroke) + "/>\n";
            Marker(entry.marker, "key");
            out_ += Text(entry.label, "");
        }
        out_ += "</g>\n";
    }

    void Models(const FigureModels& models) {
        out_ += "<g class=\"figures\" font-size=\"" + SvgNumber(models.fontSize) + "\">\n";
        for (const ModelFigures& model : models.models) {
            // Line and name are independent options, so a model may show just its figures.
            if (model.keyLine)
                out_ += "<line class=\"model-key\"" + Ends(model.keyLine->from, model.keyLine->to) +
                        StrokeAttributes(model.keyLine->stroke) + "/>\n";
            if (model.name)
                out_ += Text(*model.name, " class=\"model\"");
            for (const PlacedText& figure : model.figures)
                out_ += Text(figure, "");
        }
        out_ += "</g>\n";
    }

    const Figure& figure_;
    std::string& out_;
    std::string prefix_;
};

// The viewBox repeats width and height, so one unit is one pixel at the natural size, and the
// drawing scales as a whole when it is shown at another size.
std::string ViewBox(double width, double height) {
    return " width=\"" + SvgNumber(width) + "\" height=\"" + SvgNumber(height) + "\" viewBox=\"0 0 " +
           SvgNumber(width) + ' ' + SvgNumber(height) + '"';
}

} // namespace

std::string SvgDocument(const Figure& figure) {
    std::string out(Declaration);
    out += "<svg" + std::string(Namespaces) + ViewBox(figure.width, figure.height) + FontAttributes(figure) +
           ">\n";
    // A lone figure needs no prefix; its ids are plainly frame, marker-0 and series-0.
    FigureWriter(figure, out, "").Body();
    out += "</svg>\n";
    return out;
}

// Each figure in an svg element of its own, as it would stand alone, its ids numbered apart.
std::string SvgDocument(const FigureSheet& sheet) {
    std::string out(Declaration);
    out += "<svg" + std::string(Namespaces) + ViewBox(sheet.width, sheet.height) + " font-family=\"" +
           std::string(PlotFontFamilies) + "\">\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    for (std::size_t k = 0; k < sheet.figures.size(); ++k) {
        const PlacedFigure& placed = sheet.figures[k];
        // The nested svg starts a new viewport: the figure keeps its own coordinates from 0,0, and
        // the 100% background in Body covers this figure alone, not the sheet.
        out += "<svg x=\"" + SvgNumber(placed.at.x) + "\" y=\"" + SvgNumber(placed.at.y) + '"' +
               ViewBox(placed.figure.width, placed.figure.height) + FontAttributes(placed.figure) + ">\n";
        // Numbered from 1, so the first figure has ids such as plot-1-frame. Without the prefix,
        // ids would repeat and references could find another figure's clip path or markers.
        FigureWriter(placed.figure, out, "plot-" + std::to_string(k + 1) + "-").Body();
        out += "</svg>\n";
    }
    if (sheet.table) {
        const TextTable& table = sheet.table->table;
        // The table's lines and texts are relative to its own corner, so the translation moves
        // them all together.
        out += "<g class=\"table\" transform=\"translate(" + SvgNumber(sheet.table->at.x) + ' ' +
               SvgNumber(sheet.table->at.y) + ")\" font-size=\"" + SvgNumber(table.fontSize) + "\">\n";
        for (const FigureLine& rule : table.rules)
            out += "<line" + Ends(rule.from, rule.to) + StrokeAttributes(rule.stroke) + "/>\n";
        for (const PlacedText& text : table.texts)
            out += Text(text, "");
        out += "</g>\n";
    }
    out += "</svg>\n";
    return out;
}

} // namespace viscofit::plot
