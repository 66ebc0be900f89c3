// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitwindow/PlotFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

namespace viscofit::ui {

namespace {

// Sharp on a high-density screen and in print, and still a small file.
constexpr int PngScale = 2;

QByteArray PngBytes(const std::string& svg) {
    QSvgRenderer renderer(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    QImage image(renderer.defaultSize() * PngScale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

std::optional<PlotFormat> PlotFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("svg"))
        return PlotFormat::Svg;
    if (suffix == QLatin1String("png"))
        return PlotFormat::Png;
    return std::nullopt;
}

std::optional<QString> WritePlotFile(const std::string& svg, const QString& path, PlotFormat format) {
    const QByteArray bytes = format == PlotFormat::Svg
                                 ? QByteArray(svg.data(), static_cast<qsizetype>(svg.size()))
                                 : PngBytes(svg);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace viscofit::ui
