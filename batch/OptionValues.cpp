// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/OptionValues.h"

#include "report/NumberConversions.h"

#include <algorithm>

namespace viscofit::batch {

using namespace viscofit::report;

namespace {

// The separator has to stand apart from everything else a number or a line can hold.
bool IsUsableSeparator(std::string_view text) {
    if (text.size() != 1)
        return false;
    const char c = text[0];
    const bool printable = c > ' ' && c < 0x7F;
    return printable && !(c >= '0' && c <= '9') &&
           std::string_view("+-Ee;#").find(c) == std::string_view::npos;
}

} // namespace

char DecimalSeparatorFrom(const std::string& text) {
    if (!IsUsableSeparator(text))
        throw UsageError("the decimal separator must be one character other than a digit, a blank, "
                         "'+', '-', 'E', 'e', ';' or '#', not '" +
                         text + "'");
    return text[0];
}

ReportEncoding EncodingNamed(const std::string& name) {
    if (name == "cp932")
        return ReportEncoding::CodePage932;
    if (name == "utf-8")
        return ReportEncoding::Utf8;
    throw UsageError("the encoding must be 'cp932' or 'utf-8', not '" + name + "'");
}

unsigned JobsFrom(const std::string& text) {
    const bool digits = !text.empty() && text.size() <= 4 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    const unsigned long jobs = digits ? std::stoul(text) : 0;
    if (jobs < 1 || jobs > MaxJobs)
        throw UsageError("the number of jobs must be a whole number from 1 to " + std::to_string(MaxJobs) +
                         ", not '" + text + "'");
    return static_cast<unsigned>(jobs);
}

ModelChoice ModelNamed(const std::string& name) {
    if (name == "second-order")
        return ModelChoice::SecondOrder;
    if (name == "cross-wlf")
        return ModelChoice::CrossWlf;
    if (name == "both")
        return ModelChoice::Both;
    throw UsageError("the model must be 'second-order', 'cross-wlf' or 'both', not '" + name + "'");
}

double KelvinFrom(std::string_view option, const std::string& text) {
    long double kelvin = 0.0L;
    try {
        kelvin = ParseReal(text, '.');
    } catch (const ConversionError&) {
        kelvin = 0.0L;
    }
    if (!(kelvin > 0.0L && kelvin < 1e6L))
        throw UsageError("the value of '" + std::string(option) +
                         "' must be a temperature in kelvin above 0, not '" + text + "'");
    return static_cast<double>(kelvin);
}

std::string NonEmptyName(const std::string& text, std::string_view what) {
    if (text.empty())
        throw UsageError("empty " + std::string(what) + " name");
    return text;
}

} // namespace viscofit::batch
