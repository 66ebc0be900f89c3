// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitwindow/PlotFile.h"

#include "plot/SvgDocument.h"
#include "ui/plotview/FigurePainter.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <cmath>

namespace viscofit::ui {

namespace {

// Sharp on a high-density screen and in print, and still a small file.
constexpr int PngScale = 2;

// Turns a figure sheet into the bytes of an SVG or PNG picture in memory and then writes them to
// disk in one piece.
QByteArray PngBytes(const plot::FigureSheet& sheet) {
    // Rounded up so that a fractional edge is kept: a width of 300.3 becomes 600.6 and so 601
    // pixels.
    QImage image(static_cast<int>(std::ceil(sheet.width * PngScale)),
                 static_cast<int>(std::ceil(sheet.height * PngScale)), QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, which would show wherever the sheet paints nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(PngScale, PngScale);
    PaintSheet(painter, sheet);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

std::optional<PlotFormat> PlotFormatOf(const QString& path) {
    // Only what follows the last dot counts, so "fit.v2.PNG" gives "png".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return PlotFormat::Svg;
    if (suffix == QLatin1String("png"))
        return PlotFormat::Png;
    return std::nullopt;
}

std::optional<QString> WritePlotFile(const plot::FigureSheet& sheet, const QString& path, PlotFormat format) {
    QByteArray bytes;
    if (format == PlotFormat::Svg) {
        const std::string svg = plot::SvgDocument(sheet);
        bytes = QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
    } else {
        bytes = PngBytes(sheet);
    }
    QSaveFile file(path);
    // The order matters: a failed open or a short write stops before commit, and an existing file
    // at the path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace viscofit::ui
