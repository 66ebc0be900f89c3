// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG writer on any fit: the input's first line is the title, and the bytes after it are
// doubles, six coefficients and then up to 40 points of shear rate, viscosity and temperature
// (a point without positive finite values or a finite temperature is dropped). The plot must
// be well-formed XML, and no attribute may hold a coordinate that is not a number.

#include "FuzzCheck.h"

#include "plot/FitPlot.h"
#include "tests/plot/XmlReader.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

using namespace viscofit::plot;

namespace {

constexpr std::size_t MaxPoints = 40;

double ReadDouble(const std::uint8_t*& data, const std::uint8_t* end) {
    double value = 0.0;
    std::memcpy(&value, data, std::min<std::size_t>(sizeof value, static_cast<std::size_t>(end - data)));
    data += std::min<std::size_t>(sizeof value, static_cast<std::size_t>(end - data));
    return value;
}

double FiniteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* end = data + size;
    const auto* lineEnd = static_cast<const std::uint8_t*>(std::memchr(data, '\n', size));
    const std::uint8_t* numbers = lineEnd != nullptr ? lineEnd + 1 : end;
    double a[6] = {};
    for (double& coefficient : a)
        coefficient = FiniteOrZero(ReadDouble(numbers, end));
    // ln η = a0 + a1·ln γ̇ + a11·(ln γ̇)² + a2·T + a22·T² + a12·T·ln γ̇
    const auto model = [a](double shearRate, double t) {
        const double l = std::log(shearRate);
        return std::exp(a[0] + a[1] * l + a[2] * l * l + a[3] * t + a[4] * t * t + a[5] * t * l);
    };
    PlotInput input{
        .title = std::string(reinterpret_cast<const char*>(data),
                             std::min<std::size_t>(
                                 255, static_cast<std::size_t>((lineEnd != nullptr ? lineEnd : end) - data))),
        .points = {},
        .models = {{"", model, std::nullopt, 0.0}}};
    while (numbers < end && input.points.size() < MaxPoints) {
        const PlotPoint point{ReadDouble(numbers, end), ReadDouble(numbers, end), ReadDouble(numbers, end)};
        if (point.shearRate > 0.0 && std::isfinite(point.shearRate) && point.viscosity > 0.0 &&
            std::isfinite(point.viscosity) && std::isfinite(point.temperature))
            input.points.push_back(point);
    }
    if (input.points.empty())
        return 0;
    const std::string svg = RenderFitPlot(input);
    try {
        ReadXml(svg)->Visit([](const XmlElement& element) {
            for (const auto& [name, value] : element.attributes)
                FuzzCheck(value.find("inf") == std::string::npos && value.find("nan") == std::string::npos,
                          "every coordinate is a number", name + "=\"" + value + "\"");
        });
    } catch (const std::runtime_error& error) {
        FuzzFailure("the plot is well-formed XML", error.what());
    }
    return 0;
}
