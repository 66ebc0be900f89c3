// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A model of ln η(γ̇, T; θ), made of two pieces as time–temperature superposition makes it:
//
//     ln η(γ̇, T) = ln aT(T) + ln f(aT·γ̇)
//
// A ShiftLaw gives ln aT from the temperature (WLF, Arrhenius), a ShearLaw gives
// ln aT + ln f(aT·γ̇) from ln aT and ln γ̇ (Cross, Carreau–Yasuda, a power law), each from its own
// parameters. Neither knows the other: a Model joins any shear law to any shift law, the shear
// law's parameters first. The shear law takes ln aT and ln γ̇ apart rather than ln(aT·γ̇), and the
// shift law multiplies the shear law's slope per ln aT into its own slopes itself, so that each
// keeps its own order of operations.
//
// What a piece gives the fit (models/ModelFit.h):
//   - its parameters: name, unit, scale, bounds, a usual value, whether it is always given;
//   - its value and its slopes, per unit of each parameter, or of its logarithm on a logarithmic
//     scale;
//   - a start read off the data, the same on every run. The shear law gives its shape and, for
//     each temperature, the level that temperature alone says: a logarithm that moves one for one
//     with ln aT, such as ln η0. The shift law fits its parameters to those levels and gives the
//     level where ln aT = 0, from which the shear law sets its level parameter (D1 = e^level);
//   - bounds that depend on the data, such as a pole of the shift that must stay below the
//     coldest measurement, and what to say of a given value outside them;
//   - which fitted parameter has run to a bound: the data can no longer tell it from the bound,
//     taking it the rest of the way would change no ln η by more than InvisibleChange. By
//     default each parameter is tried on a straight line, towards its floor and then its
//     ceiling; a piece that knows better (a saturation, a pole) says so itself.
// Any parameter may be held fixed at a value; a given one (a reference temperature) always is.

#include "fit/Coordinate.h"
#include "fit/FitData.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace viscofit::fit {

// Texts rather than strings, so that a model's table of parameters is a constant, there before any
// code runs.
struct ParameterDefinition {
    std::string_view name; // UTF-8, as people read it: "τ*"
    std::string_view unit; // UTF-8; empty for a pure number
    Scale scale = Scale::Linear;
    Bounds bounds;
    // A value the parameter may be held at instead of fitted: where it starts when fitted, and
    // what the advice of a failure suggests.
    std::optional<long double> usual;
    bool given = false; // always held fixed: a reference the caller chooses
    // After "NAME ran to its bound B: " (or "NAME grew without limit: "): what that means and
    // what to try.
    std::string_view towardFloor;
    std::string_view towardCeiling;
};

// Less than a millionth in ln η: far below any measurement.
inline constexpr long double InvisibleChange = 1e-6L;

// Each parameter's value when it is held fixed, none when it is fitted.
using FixedValues = std::span<const std::optional<long double>>;

struct StartView {
    const FitData& data;
    std::span<long double> values; // the fixed ones hold their values; the start sets the others
    FixedValues fixed;
    std::span<const Bounds> bounds;
};

struct RunawayView {
    const FitData& data;
    std::span<const long double> values;
    FixedValues fixed;
    std::span<const Bounds> bounds;
    std::span<const long double> largestSlopes; // over the rows, of each parameter's |slope|
    std::span<const long double> logShifts;     // ln aT of each row
};

struct Runaway {
    std::size_t parameter;
    std::string message;
};

enum class BoundSide { Floor, Ceiling };

// A number in a message: six significant digits.
std::string MessageNumber(long double value);

// "NAME ran to its bound B: ADVICE", or without a bound "NAME grew without limit: ADVICE".
Runaway RunawayTo(std::span<const ParameterDefinition> parameters, std::size_t parameter, BoundSide side,
                  std::optional<long double> bound);

// The straight-line test of a fitted parameter towards one of its bounds: the distance to it
// (in logarithms on a logarithmic scale) times the largest slope.
std::optional<Runaway> StraightLineRunaway(std::span<const ParameterDefinition> parameters,
                                           const RunawayView& view, std::size_t parameter, BoundSide side);

class ModelPiece {
public:
    virtual ~ModelPiece() = default;

    virtual std::span<const ParameterDefinition> Parameters() const = 0;
    // For these data and the values of the fixed parameters; by default the parameter's own.
    virtual Bounds BoundsFor(std::size_t parameter, std::span<const long double> values,
                             const FitData& data) const;
    // For a given value outside those bounds.
    virtual std::string OutsideBoundsMessage(std::size_t parameter, std::span<const long double> values,
                                             const FitData& data) const;
    virtual std::optional<Runaway> FindRunaway(const RunawayView& view) const;
};

class ShearLaw : public ModelPiece {
public:
    // ln aT + ln f(aT·γ̇).
    virtual long double LogViscosity(std::span<const long double> values, long double logShift,
                                     long double logShearRate) const = 0;
    // The slope of each parameter into slopes; returns the slope per ln aT.
    virtual long double Slopes(std::span<const long double> values, long double logShift,
                               long double logShearRate, std::span<long double> slopes) const = 0;
    // Sets the free parameters but the level; returns the level of each temperature group.
    virtual std::vector<long double> Start(const StartView& view) const = 0;
    // Sets the level parameter, when it is free, from the level at the shift's reference.
    virtual void StartLevel(const StartView& view, long double level) const = 0;
};

class ShiftLaw : public ModelPiece {
public:
    // ln aT.
    virtual long double LogShift(std::span<const long double> values, long double kelvin) const = 0;
    // perLogShift × ∂ ln aT/∂θ of each parameter into slopes.
    virtual void Slopes(std::span<const long double> values, long double kelvin, long double perLogShift,
                        std::span<long double> slopes) const = 0;
    // Sets the free parameters from the level of each temperature group; returns the level where
    // ln aT = 0.
    virtual long double Start(const StartView& view, std::span<const long double> levels) const = 0;
};

class Model {
public:
    // The pieces must outlive the model, and the model every curve of a fit of it.
    Model(std::string name, const ShearLaw& law, const ShiftLaw& shift);

    const std::string& Name() const { return name_; }
    std::span<const ParameterDefinition> Parameters() const { return parameters_; }

    long double LogViscosity(std::span<const long double> values, long double logShearRate,
                             long double kelvin) const;
    void Slopes(std::span<const long double> values, long double logShearRate, long double kelvin,
                std::span<long double> slopes) const;

    // One temperature, and one more for each fitted parameter of the shift.
    std::size_t LeastTemperatures(FixedValues fixed) const;
    Bounds BoundsFor(std::size_t parameter, std::span<const long double> values, const FitData& data) const;
    std::string OutsideBoundsMessage(std::size_t parameter, std::span<const long double> values,
                                     const FitData& data) const;
    void Start(const StartView& view) const;
    // The shear law's parameters first, then the shift's.
    std::optional<Runaway> FindRunaway(const FitData& data, std::span<const long double> values,
                                       FixedValues fixed, std::span<const Bounds> bounds) const;

private:
    std::size_t LawCount() const { return law_.Parameters().size(); }

    std::string name_;
    const ShearLaw& law_;
    const ShiftLaw& shift_;
    std::vector<ParameterDefinition> parameters_;
};

} // namespace viscofit::fit
