// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchOptions.h"

#include "batch/BatchOptionTable.h"

#include <optional>
#include <string_view>

namespace viscofit::batch {

namespace {

// An option of the table as an argument gives it, with the value written into the argument.
struct OptionUse {
    // Points into the static option table; null means that no row fits, which the parser reports
    // as an unknown option.
    const BatchOption* option = nullptr;
    // Absent and empty differ: '--summary=' attaches an empty value, while '--summary' takes the
    // next argument. The view refers to the argument's text and must not outlive it.
    std::optional<std::string_view> attachedValue;
};

// "--name", "--name=VALUE", "-n" or "-nVALUE"; no option when the table has none of that form.
OptionUse FindOption(std::string_view argument) {
    if (argument.starts_with("--")) {
        const std::size_t equals = argument.find('=');
        const bool attached = equals != std::string_view::npos;
        for (const BatchOption& option : BatchOptionTable()) {
            // '--plot=a.svg' passes over the switch and finds the AttachedOnly row, '--plot' the
            // reverse; '--stats=1' fits no row.
            const bool takesThisForm =
                attached ? option.value != OptionValue::None : option.value != OptionValue::AttachedOnly;
            if (option.longName == argument.substr(0, equals) && takesThisForm)
                return {&option, attached ? std::optional(argument.substr(equals + 1)) : std::nullopt};
        }
        return {};
    }
    for (const BatchOption& option : BatchOptionTable()) {
        if (option.shortName.empty() || !argument.starts_with(option.shortName))
            continue;
        if (argument.size() == option.shortName.size())
            return {&option, std::nullopt};
        // The rest of the argument is the value as it stands: '-j4' gives "4". A switch with text
        // after it, such as '-hx', fits no row, so switches cannot be bundled.
        if (option.value == OptionValue::Separate)
            return {&option, argument.substr(option.shortName.size())};
    }
    return {};
}

} // namespace

BatchOptions ParseBatchOptions(const std::vector<std::string>& arguments) {
    BatchOptions options;
    bool optionsEnded = false;
    for (std::size_t next = 0; next < arguments.size();) {
        const std::string& argument = arguments[next++];
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            options.inputs.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const OptionUse use = FindOption(argument);
        if (!use.option)
            throw UsageError("unknown option '" + argument + "'");
        std::string value;
        if (use.attachedValue) {
            value = *use.attachedValue;
        } else if (use.option->value == OptionValue::Separate) {
            if (next == arguments.size())
                throw UsageError("option '" + std::string(ShownOptionName(*use.option)) + "' needs a value");
            // The next argument is taken whatever it looks like, so '-o -' works and '--summary
            // --stats' names a file "--stats".
            value = arguments[next++];
        }
        use.option->apply(options, value);
    }
    // Help and version come before the checks below, so they work without an input; malformed
    // options have already thrown.
    if (options.help || options.version)
        return options;
    if (options.inputs.empty() && !options.filesFrom)
        throw UsageError("no input given");
    if (options.output && options.everyReportToStandardOutput)
        throw UsageError("'-o' and '--stdout' exclude each other");
    // Tested after the loop so that '--model' and '--d2' may come in either order.
    if (options.model != ModelChoice::SecondOrder && !options.d2Kelvin)
        throw UsageError("the Cross-WLF model needs '--d2 KELVIN', its reference temperature D2 (often the "
                         "glass transition temperature), which a few temperatures cannot pin down");
    return options;
}

} // namespace viscofit::batch
