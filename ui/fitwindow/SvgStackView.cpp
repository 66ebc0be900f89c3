// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitwindow/SvgStackView.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace viscofit::ui {

// Parses each SVG text once into a renderer and, at each paint, stacks the renderers' default
// sizes, fits the stack into the widget at one scale and draws it from the top down.
SvgStackView::SvgStackView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

SvgStackView::~SvgStackView() = default;

void SvgStackView::SetDocuments(const std::vector<std::string>& documents) {
    renderers_.clear();
    for (const std::string& svg : documents)
        renderers_.push_back(
            std::make_unique<QSvgRenderer>(QByteArray(svg.data(), static_cast<qsizetype>(svg.size()))));
    updateGeometry();
    update();
}

QSize SvgStackView::sizeHint() const {
    QSize size(0, 0);
    for (const auto& renderer : renderers_) {
        // As wide as the widest document and as high as all together: 400 by 300 above 400 by 100
        // gives 400 by 400.
        size.setWidth(std::max(size.width(), renderer->defaultSize().width()));
        size.setHeight(size.height() + renderer->defaultSize().height());
    }
    return size;
}

void SvgStackView::paintEvent(QPaintEvent* /*event*/) {
    const QSize whole = sizeHint();
    // Without documents the size is 0 by 0, and the scale below would divide by zero.
    if (whole.isEmpty())
        return;
    // The smaller ratio fits both ways: a 400 by 400 stack in an 800 by 600 widget gets min(2,
    // 1.5) = 1.5, is 600 wide and starts at left = 100.
    const qreal scale = std::min(qreal(width()) / whole.width(), qreal(height()) / whole.height());
    const qreal left = (width() - scale * whole.width()) / 2;
    qreal top = (height() - scale * whole.height()) / 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& renderer : renderers_) {
        const QSizeF size = QSizeF(renderer->defaultSize()) * scale;
        const QRectF target(QPointF(left, top), size);
        // The documents' white background is a rectangle of 100 % by 100 %, which Qt does not size.
        painter.fillRect(target, Qt::white);
        renderer->render(&painter, target);
        top += size.height();
    }
}

} // namespace viscofit::ui
