// SPDX-License-Identifier: GPL-3.0-or-later
// Typesets ln η = a₀ + a₁ ln γ̇ + a₁₁ (ln γ̇)² + a₂ T + a₂₂ T² + a₁₂ ln γ̇ T into a 321 x 19,
// 24-bit bitmap, black on the window's picture background. Exits 77 when the font is missing,
// rather than drawing with another.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <vector>

namespace {

// Lays out one formula as a row of short text runs and saves it as a small bitmap. Typeset serves
// both to measure and to draw: without a painter it only adds up advances, with one it also
// paints, so the two passes agree. main first shrinks the size until the measured line fits, then
// measures once more to centre it and draws. FontFor is the single source of fonts for both
// passes.
constexpr int Width = 321;
constexpr int Height = 19;
// The same colour as Face in ui/DesignPalette.cpp (0xECE9D8). Change the two together, or the
// picture stands out as a patch on the window.
const QColor Background(236, 233, 216);
const QString Family = QStringLiteral("Nimbus Roman");

enum class Style { Upright, Italic, Subscript, Superscript, DottedGamma };

struct Run {
    Style style;
    QString text;
};

QFont FontFor(Style style, qreal size) {
    QFont font(Family);
    // Pixel sizes are whole numbers: at size 16 an index is 10.88, rounded to 11. Sizes 14.75 and
    // 15 give the same glyphs, and only the offsets in Typeset differ.
    font.setPixelSize(qRound(style == Style::Subscript || style == Style::Superscript ? size * 0.68 : size));
    font.setItalic(style == Style::Italic || style == Style::DottedGamma);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

qreal RunWidth(const Run& run, qreal size) {
    // The advance counts trailing spaces, which a bounding rectangle would drop, so runs such as
    // "ln " keep their gap.
    return QFontMetricsF(FontFor(run.style, size)).horizontalAdvance(run.text);
}

// Draws the runs from x on the baseline and returns the x after them; paints nothing without a painter.
qreal Typeset(const std::vector<Run>& runs, qreal size, qreal x, qreal baseline, QPainter* painter) {
    for (const Run& run : runs) {
        const QFont font = FontFor(run.style, size);
        // y grows downwards: at size 16 a subscript sits 3.52 below the baseline and a superscript
        // 6.08 above it.
        qreal y = baseline;
        if (run.style == Style::Subscript)
            y += size * 0.22;
        else if (run.style == Style::Superscript)
            y -= size * 0.38;
        if (painter != nullptr) {
            painter->setFont(font);
            painter->drawText(QPointF(x, y), run.text);
            if (run.style == Style::DottedGamma) {
                // The dot of the time derivative, above the slanted stem of the gamma.
                const QRectF glyph = QFontMetricsF(font).tightBoundingRect(run.text);
                const qreal radius = size * 0.07;
                // glyph.top() is negative, measured from the baseline. At size 16 the centre lies
                // 2.24 above the ink and the radius is 1.12, which leaves a gap of 1.12.
                const QPointF centre(x + glyph.center().x() + size * 0.08, y + glyph.top() - size * 0.14);
                painter->setPen(Qt::NoPen);
                painter->setBrush(Qt::black);
                painter->drawEllipse(centre, radius, radius);
                // Text is drawn with the pen, so the runs after the gamma would vanish if NoPen
                // stayed set.
                painter->setPen(Qt::black);
            }
        }
        x += RunWidth(run, size);
    }
    return x;
}

} // namespace

int main(int argc, char** argv) {
    // Created before the arguments are counted, as Qt removes its own options from argc and argv,
    // and before any font is looked up.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-formula OUTPUT.bmp\n");
        return 2;
    }
    if (!QFontDatabase::hasFamily(Family)) {
        std::fprintf(stderr,
                     "render-formula: the font %s (Debian package fonts-urw-base35) is not installed\n",
                     qPrintable(Family));
        return 77;
    }

    const Run gammaDot{Style::DottedGamma, QStringLiteral("γ")};
    const std::vector<Run> runs = {
        {Style::Upright, QStringLiteral("ln ")},
        {Style::Italic, QStringLiteral("η")},
        {Style::Upright, QStringLiteral(" = ")},
        {Style::Italic, QStringLiteral("a")},
        {Style::Subscript, QStringLiteral("0")},
        {Style::Upright, QStringLiteral(" + ")},
        {Style::Italic, QStringLiteral("a")},
        {Style::Subscript, QStringLiteral("1")},
        {Style::Upright, QStringLiteral(" ln ")},
        gammaDot,
        {Style::Upright, QStringLiteral(" + ")},
        {Style::Italic, QStringLiteral("a")},
        {Style::Subscript, QStringLiteral("11")},
        {Style::Upright, QStringLiteral(" (ln ")},
        gammaDot,
        {Style::Upright, QStringLiteral(")")},
        {Style::Superscript, QStringLiteral("2")},
        {Style::Upright, QStringLiteral(" + ")},
        {Style::Italic, QStringLiteral("a")},
        {Style::Subscript, QStringLiteral("2")},
        {Style::Upright, QStringLiteral(" ")},
        {Style::Italic, QStringLiteral("T")},
        {Style::Upright, QStringLiteral(" + ")},
        {Style::Italic, QStringLiteral("a")},
        {Style::Subscript, QStringLiteral("22")},
        {Style::Upright, QStringLiteral(" ")},
        {Style::Italic, QStringLiteral("T")},
        {Style::Superscript, QStringLiteral("2")},
        {Style::Upright, QStringLiteral(" + ")},
        {Style::Italic, QStringLiteral("a")},
        {Style::Subscript, QStringLiteral("12")},
        {Style::Upright, QStringLiteral(" ln ")},
        gammaDot,
        {Style::Upright, QStringLiteral(" ")},
        {Style::Italic, QStringLiteral("T")},
    };

    // The largest size whose line fits the width with a pixel to spare on either side.
    qreal size = 16;
    // The quarter steps end at 8 whatever the width is then.
    while (size > 8 && Typeset(runs, size, 0, 0, nullptr) > Width - 2)
        size -= 0.25;

    QImage image(Width, Height, QImage::Format_RGB888);
    // A new QImage has undefined pixels, and smoothed glyph edges blend with what lies beneath
    // them.
    image.fill(Background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    const qreal width = Typeset(runs, size, 0, 0, nullptr);
    Typeset(runs, size, (Width - width) / 2, 14, &painter);
    painter.end();

    if (!image.save(QString::fromLocal8Bit(argv[1]), "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    // This is the size asked for, before FontFor rounds it.
    std::printf("size %.2f px, width %.1f px\n", size, width);
    return 0;
}
