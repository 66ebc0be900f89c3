// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/ColumnNames.h"

#include "batch/ShownName.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace viscofit::batch {

// Reads the fields of a data file's first line of words into a ColumnLayout, or decides that the
// line names no columns. ColumnLayoutNamed drives the stages: PiecesOf separates words from
// bracketed units, ColumnsOf joins words into names and gives them their units, and
// AsksForSomethingNew picks the lenient or the strict reading. CheckUnit reads a name's column
// without testing it, so unknown names must be ruled out before it runs, by allKnown or by
// CheckNewLayout. Lines that cannot be read are reported by std::invalid_argument, whose text is
// meant for the user. The stages pass values on and share only constant tables.
const std::string_view ColumnNameList = "viscosity, shear_rate, temperature, exclude, weight and sd";

namespace {

using Column = DataColumn;

// ColumnOfKey compares whole keys byte for byte, so a key not written as Key() would return it can
// never match.
struct KnownName {
    std::string_view key; // lower case, without blanks, '_', '-' or '.'
    Column column;
};

// The Greek letters are spelled as UTF-8 bytes, which Key() leaves as they are. The dotted gamma
// is the plain letter followed by a combining dot, hence its four bytes.
constexpr std::array knownNames = {
    KnownName{"viscosity", Column::Viscosity},
    KnownName{"visc", Column::Viscosity},
    KnownName{"eta", Column::Viscosity},
    KnownName{"\xCE\xB7", Column::Viscosity}, // η
    KnownName{"shearrate", Column::ShearRate},
    KnownName{"shear", Column::ShearRate},
    KnownName{"rate", Column::ShearRate},
    KnownName{"gamma", Column::ShearRate},
    KnownName{"gammadot", Column::ShearRate},
    KnownName{"\xCE\xB3", Column::ShearRate},         // γ
    KnownName{"\xCE\xB3\xCC\x87", Column::ShearRate}, // γ̇
    KnownName{"temperature", Column::Temperature},
    KnownName{"temp", Column::Temperature},
    KnownName{"t", Column::Temperature},
    KnownName{"exclude", Column::Exclude},
    KnownName{"excluded", Column::Exclude},
    KnownName{"weight", Column::Weight},
    KnownName{"sd", Column::StandardDeviation},
    KnownName{"standarddeviation", Column::StandardDeviation},
    KnownName{"stddev", Column::StandardDeviation},
    KnownName{"sigma", Column::StandardDeviation},
    KnownName{"\xCF\x83", Column::StandardDeviation}, // σ
};

// The most words a name takes: "standard deviation".
constexpr std::size_t LongestName = 2;

// The words are for messages and need not be spelled as in ColumnNameList. The sd case leaves the
// switch for the last return, so every path returns a value.
std::string_view WordsOf(Column column) {
    switch (column) {
    case Column::Viscosity:
        return "viscosity";
    case Column::ShearRate:
        return "shear rate";
    case Column::Temperature:
        return "temperature";
    case Column::Exclude:
        return "exclude";
    case Column::Weight:
        return "weight";
    case Column::StandardDeviation:
        break;
    }
    return "sd";
}

// Lower case, without the characters that join or end words.
std::string Key(std::string_view text) {
    std::string key;
    for (const char c : text) {
        if (c == ' ' || c == '_' || c == '-' || c == '.')
            continue;
        // Only ASCII capitals are changed, independent of the locale, so the bytes of a UTF-8
        // letter stay whole: "Shear_Rate" becomes "shearrate".
        key += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

std::optional<Column> ColumnOfKey(std::string_view key) {
    for (const KnownName& name : knownNames)
        if (name.key == key)
            return name.column;
    return std::nullopt;
}

// The text of a unit without blanks, '.', '·', '⋅', '*' or '-', and with '²' as '2': "Pa.s" and
// "Pa·s" are both "Pas".
std::string UnitKey(std::string_view text) {
    // Letter case is kept, unlike in Key(), because it tells units apart: "MPa.s" becomes "MPas",
    // which no unit matches, and is not taken for "mPas".
    std::string key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("\xC2\xB7")) { // ·
            // The loop's own ++i passes one byte of the sequence, so each branch adds only the
            // rest: one for a two-byte character, two for a three-byte one.
            ++i;
            continue;
        }
        if (rest.starts_with("\xE2\x8B\x85")) { // ⋅
            i += 2;
            continue;
        }
        if (rest.starts_with("\xC2\xB2")) { // ²
            key += '2';
            ++i;
            continue;
        }
        if (std::string_view(" .*-").find(text[i]) == std::string_view::npos)
            key += text[i];
    }
    return key;
}

std::optional<ViscosityUnit> ViscosityUnitOfKey(std::string_view key) {
    if (key == "Pas")
        return ViscosityUnit::PascalSecond;
    if (key == "mPas" || key == "cP" || key == "cp")
        return ViscosityUnit::MillipascalSecond;
    if (key == "P" || key == "poise" || key == "Poise")
        return ViscosityUnit::Poise;
    // "gf.s/cm²" arrives here as "gfs/cm2": UnitKey has dropped the dot and turned the raised 2
    // into a plain one.
    if (key == "gfs/cm2")
        return ViscosityUnit::GramForceSecondPerSquareCentimetre;
    return std::nullopt;
}

// The last spelling is s with a raised minus and a raised 1, which UnitKey passes through because
// it rewrites no raised character but '²'.
bool IsShearRateUnit(std::string_view key) {
    // "s-1" and "s^-1" have lost their '-'.
    for (const std::string_view unit : {"1/s", "/s", "s1", "s^1", "1/sec", "s\xE2\x81\xBB\xC2\xB9"})
        if (key == unit)
            return true;
    return false;
}

// The "C" after the degree sign is a literal of its own, since a hex escape runs on over every hex
// digit and would swallow it. "deg C" matches as "degC", its blank gone.
bool IsTemperatureUnit(std::string_view key) {
    // °C in UTF-8 and Latin-1, ℃ in UTF-8 and in code page 932, the report's own encoding.
    for (const std::string_view unit : {"\xC2\xB0"
                                        "C",
                                        "\xB0"
                                        "C",
                                        "\xE2\x84\x83", "\x81\x8E", "C", "degC", "Celsius", "celsius"})
        if (key == unit)
            return true;
    return false;
}

// One column of the line: its name's words and the text in the brackets after them.
struct NamedColumn {
    // The words as the file writes them, joined by a blank, for messages.
    std::string words;
    // None for a word that is no known name.
    std::optional<Column> column;
    // Empty brackets give an empty text, not none, so "eta []" still has its unit checked and is
    // refused.
    std::optional<std::string> unit;
};

// The line's fields as words and bracketed units: "eta[Pa.s]" and "eta [Pa s]" are the word
// "eta" and the unit "Pa.s" or "Pa s".
struct Piece {
    std::string text;
    bool unit;
};

bool IsOpening(char c) {
    return c == '[' || c == '(';
}

std::vector<Piece> PiecesOf(const std::vector<std::string_view>& fields) {
    std::vector<Piece> pieces;
    // Kept from field to field, because a unit with a blank in it may be split: "eta", "[Pa", "s]"
    // give the word "eta" and the unit "Pa s".
    bool inUnit = false;
    for (std::string_view field : fields) {
        while (!field.empty()) {
            if (!inUnit) {
                const auto opening = std::find_if(field.begin(), field.end(), IsOpening);
                if (opening != field.begin())
                    pieces.push_back({std::string(field.begin(), opening), false});
                // Without an opening bracket this removes the whole field, and the test below ends
                // the loop before a bracket is taken off.
                field.remove_prefix(static_cast<std::size_t>(opening - field.begin()));
                if (field.empty())
                    break;
                field.remove_prefix(1);
                pieces.push_back({"", true});
                inUnit = true;
                continue;
            }
            const std::size_t closing = field.find_first_of("])");
            // While inUnit is set the last piece is the open unit, as no word is added before its
            // bracket closes.
            std::string& unit = pieces.back().text;
            if (!unit.empty())
                unit += ' ';
            unit += field.substr(0, closing);
            // The bracket is still open, so the next field continues the unit. One that is never
            // closed takes in the rest of the line. Either kind of closing bracket ends either
            // kind of opening one.
            if (closing == std::string_view::npos)
                break;
            field.remove_prefix(closing + 1);
            inUnit = false;
        }
    }
    return pieces;
}

// The pieces as columns: the longest run of words that is a known name, or one unknown word,
// with the unit after it.
std::vector<NamedColumn> ColumnsOf(const std::vector<Piece>& pieces) {
    std::vector<NamedColumn> columns;
    for (std::size_t i = 0; i < pieces.size();) {
        if (pieces[i].unit) {
            // A unit needs a name before it that has none yet. ColumnLayoutNamed catches this
            // error and has the line skipped.
            if (columns.empty() || columns.back().unit)
                throw std::invalid_argument("a unit in brackets that follows no column name");
            columns.back().unit = pieces[i++].text;
            continue;
        }
        // One word and no column stand if no run of words matches, so an unknown word becomes an
        // entry of its own.
        std::size_t words = 1;
        std::optional<Column> column;
        // Longer runs are tried even after a match, and the last match wins. For "shear rate", n =
        // 1 finds "shear" and n = 2 finds "shearrate", giving one column of two words. For "eta
        // temp", n = 2 gives "etatemp", which is unknown, so "eta" stands alone.
        for (std::size_t n = 1; n <= LongestName && i + n <= pieces.size(); ++n) {
            // A unit ends the name, so words on both sides of a bracket are not joined.
            if (pieces[i + n - 1].unit)
                break;
            std::string key;
            for (std::size_t k = i; k < i + n; ++k)
                key += Key(pieces[k].text);
            if (const std::optional<Column> known = ColumnOfKey(key)) {
                column = known;
                words = n;
            }
        }
        std::string text = pieces[i].text;
        for (std::size_t k = i + 1; k < i + words; ++k)
            text += ' ' + pieces[k].text;
        columns.push_back({std::move(text), column, std::nullopt});
        i += words;
    }
    return columns;
}

bool IsMeasured(Column column) {
    return column == Column::Viscosity || column == Column::ShearRate || column == Column::Temperature;
}

// Whether the line asks for more than the usual three columns in their order.
bool AsksForSomethingNew(const std::vector<NamedColumn>& columns) {
    // The last measured column met. Unknown words are passed over and leave it unchanged.
    std::optional<Column> last;
    for (const NamedColumn& named : columns) {
        if (!named.column)
            continue;
        if (!IsMeasured(*named.column))
            return true;
        // This relies on DataColumn listing the measured columns in their usual order. In
        // "temperature viscosity" the second is less than the first, so the line is read strictly.
        // The same column twice running is not out of order.
        if (last && *named.column < *last)
            return true;
        last = named.column;
    }
    return false;
}

void CheckUnit(const NamedColumn& named, ColumnLayout& layout) {
    if (!named.unit)
        return;
    const std::string key = UnitKey(*named.unit);
    switch (*named.column) {
    case Column::Viscosity:
        // Only the viscosity's unit is stored, as it is the one with a choice. Those of shear rate
        // and temperature are merely checked.
        layout.viscosityUnit = ViscosityUnitOfKey(key);
        if (!layout.viscosityUnit)
            throw std::invalid_argument("viscosities are read in gf.s/cm2, Pa.s, mPa.s (cP) or P, not in '" +
                                        ShownName(*named.unit) + "'");
        return;
    case Column::ShearRate:
        if (!IsShearRateUnit(key))
            throw std::invalid_argument("shear rates are read in 1/s, not in '" + ShownName(*named.unit) +
                                        "'");
        return;
    case Column::Temperature:
        if (!IsTemperatureUnit(key))
            throw std::invalid_argument("temperatures are read in degrees Celsius, not in '" +
                                        ShownName(*named.unit) + "'");
        return;
    case Column::Exclude:
    case Column::Weight:
    case Column::StandardDeviation:
        return;
    }
}

// Every column known, none twice, the measured three there, weight and sd not both.
void CheckNewLayout(const std::vector<NamedColumn>& columns) {
    // Columns are compared, not words, so "eta" and "visc" in one line count as viscosity named
    // twice.
    std::vector<Column> seen;
    for (const NamedColumn& named : columns) {
        if (!named.column)
            throw std::invalid_argument("'" + ShownName(named.words) +
                                        "' is not a column name; the names are " +
                                        std::string(ColumnNameList));
        if (std::find(seen.begin(), seen.end(), *named.column) != seen.end())
            throw std::invalid_argument("the column " + std::string(WordsOf(*named.column)) +
                                        " is named twice");
        seen.push_back(*named.column);
    }
    // Checked after the loop, so an unknown or repeated name is reported before a missing column.
    for (const Column measured : {Column::Viscosity, Column::ShearRate, Column::Temperature})
        if (std::find(seen.begin(), seen.end(), measured) == seen.end())
            throw std::invalid_argument("no column is named " + std::string(WordsOf(measured)));
    if (std::find(seen.begin(), seen.end(), Column::Weight) != seen.end() &&
        std::find(seen.begin(), seen.end(), Column::StandardDeviation) != seen.end())
        throw std::invalid_argument("both weight and sd are named; a row's weight is 1/sd², so give one");
}

} // namespace

std::optional<std::size_t> ColumnLayout::IndexOf(DataColumn column) const {
    const auto found = std::find(columns.begin(), columns.end(), column);
    if (found == columns.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - columns.begin());
}

// Only exclude columns at the end are taken off. With viscosity, shear rate, temperature, exclude
// the result is 3; with weight after exclude it is 5, since the weight's field can only be found
// if the exclude field is there too.
std::size_t ColumnLayout::RequiredFields() const {
    std::size_t required = columns.size();
    while (required > 0 && columns[required - 1] == DataColumn::Exclude)
        --required;
    return required;
}

std::optional<ColumnLayout> ColumnLayoutNamed(const std::vector<std::string_view>& fields) {
    std::vector<NamedColumn> columns;
    try {
        // Only misplaced brackets are caught here. The errors of CheckUnit and CheckNewLayout
        // below are outside the try and reach the caller.
        columns = ColumnsOf(PiecesOf(fields));
    } catch (const std::invalid_argument&) {
        // Not names as these are written; a line of any other words is skipped.
        return std::nullopt;
    }
    const bool allKnown =
        std::all_of(columns.begin(), columns.end(), [](const NamedColumn& named) { return named.column; });
    ColumnLayout layout;
    // The layout still holds its three default columns here, and this branch never changes them:
    // "eta [Pa.s]" alone sets the unit and keeps all three.
    if (!AsksForSomethingNew(columns)) {
        if (!allKnown)
            return std::nullopt;
        for (const NamedColumn& named : columns)
            CheckUnit(named, layout);
        return layout;
    }
    CheckNewLayout(columns);
    // The defaults must go first, or the named columns would be added after them. The line number
    // stays 0 for the caller to set.
    layout.columns.clear();
    for (const NamedColumn& named : columns) {
        layout.columns.push_back(*named.column);
        CheckUnit(named, layout);
    }
    return layout;
}

std::string ColumnsInWords(const std::vector<DataColumn>& columns) {
    std::string words;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // The last separator is " and ", so two columns have no comma and a single one has no
        // separator.
        if (i > 0)
            words += i + 1 == columns.size() ? " and " : ", ";
        words += WordsOf(columns[i]);
    }
    return words;
}

} // namespace viscofit::batch
