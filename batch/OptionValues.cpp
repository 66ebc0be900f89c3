// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/OptionValues.h"

#include "report/NumberConversions.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace viscofit::batch {

using namespace viscofit::report;

namespace {

// The separator has to stand apart from everything else a number or a line can hold.
bool IsUsableSeparator(std::string_view text) {
    if (text.size() != 1)
        return false;
    // A byte of 0x80 or more fails here whether char is signed (below ' ') or unsigned (above
    // 0x7F), and a character of several bytes has already failed on its size.
    const char c = text[0];
    const bool printable = c > ' ' && c < 0x7F;
    return printable && !(c >= '0' && c <= '9') &&
           std::string_view("+-Ee;#").find(c) == std::string_view::npos;
}

// A line's number: digits alone, 1 or more.
std::optional<std::size_t> LineNumber(std::string_view text) {
    // At most nine digits, so the largest, 999999999, fits even a 32-bit unsigned long and stoul
    // cannot throw. Leading zeros are taken, "007" as 7, but "0" is refused below.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::size_t number = std::stoul(std::string(text));
    if (number < 1)
        return std::nullopt;
    return number;
}

} // namespace

char DecimalSeparatorFrom(const std::string& text) {
    if (!IsUsableSeparator(text))
        throw UsageError("the decimal separator must be one character other than a digit, a blank, "
                         "'+', '-', 'E', 'e', ';' or '#', not '" +
                         text + "'");
    return text[0];
}

// The names are matched exactly, case included: "UTF-8" is refused.
ReportEncoding EncodingNamed(const std::string& name) {
    if (name == "cp932")
        return ReportEncoding::CodePage932;
    if (name == "utf-8")
        return ReportEncoding::Utf8;
    throw UsageError("the encoding must be 'cp932' or 'utf-8', not '" + name + "'");
}

unsigned JobsFrom(const std::string& text) {
    // The digits are checked first because stoul alone would take a sign or leading blanks, as in
    // "-1" or " 8". Four digits are enough for MaxJobs and cannot overflow. Text of another form
    // becomes 0, which the range check refuses with the same message.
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
        // A text that is no number becomes 0, so that it meets the same check and message as a
        // temperature out of range.
        kelvin = 0.0L;
    }
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too.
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

// For "3,17-19" the first item is "3": it has no dash, so it becomes the range 3 to 3. The item
// and its comma are removed, and "17-19" gives 17 to 19. Ranges are kept in the order given;
// overlaps and repeats are neither merged nor refused.
std::vector<RowRange> RowRangesFrom(const std::string& text) {
    std::vector<RowRange> ranges;
    std::string_view rest = text;
    for (;;) {
        const std::string_view item = rest.substr(0, rest.find(','));
        const std::size_t dash = item.find('-');
        const auto first = LineNumber(item.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : LineNumber(item.substr(dash + 1));
        // An empty item has no line number, so "", "3,", ",3" and "5-" are all refused. So are
        // "19-17", which runs backwards, and "1-2-3", whose part after the first dash is not all
        // digits.
        if (!first || !last || *last < *first)
            throw UsageError("the rows to exclude must be line numbers from 1 and ranges of them, as in "
                             "'3,17-19', not '" +
                             text + "'");
        ranges.push_back({*first, *last});
        // The item is all that was left, so no comma follows. After a comma the loop runs once
        // more even with nothing behind it, which is how a trailing comma is caught.
        if (item.size() == rest.size())
            return ranges;
        rest.remove_prefix(item.size() + 1);
    }
}

WeightsMeaning WeightsMeaningNamed(const std::string& name) {
    if (name == "relative")
        return WeightsMeaning::Relative;
    if (name == "absolute")
        return WeightsMeaning::Absolute;
    throw UsageError("the weights must be 'relative' or 'absolute', not '" + name + "'");
}

} // namespace viscofit::batch
