// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/soak/SoakInput.h"

#include <iterator>
#include <utility>

namespace {

// Draws the keys, entries and click targets of a random user from weighted tables and plain lists.
// The public functions take the caller's generator and keep no state, so the same generator state
// gives the same draws. Keys and targets go through Weighted, entries through Uniform, and a drawn
// letter or a character of an entry becomes a key in KeyTyping.
struct WeightedKey {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    char text;
    int weight;
};

// What a user's hands do on the grid: move, confirm, and type numbers more often than words.
// Letter stands for any letter a..z.
constexpr int Letter = -1;
// The weights add up to 74, so each arrow key comes 6 times in 74. Order and weights both decide
// what a seed draws: a changed row gives old seeds a different run.
const WeightedKey Keys[] = {
    {"Left", Qt::Key_Left, Qt::NoModifier, 0, 6},    {"Right", Qt::Key_Right, Qt::NoModifier, 0, 6},
    {"Up", Qt::Key_Up, Qt::NoModifier, 0, 6},        {"Down", Qt::Key_Down, Qt::NoModifier, 0, 6},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, 0, 6},      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 0, 4},
    {"Enter", Qt::Key_Return, Qt::NoModifier, 0, 3}, {"Space", Qt::Key_Space, Qt::NoModifier, 0, 3},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, 0, 2},   {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 0, 5},
    {"0", Qt::Key_0, Qt::NoModifier, '0', 1},        {"1", Qt::Key_1, Qt::NoModifier, '1', 2},
    {"2", Qt::Key_2, Qt::NoModifier, '2', 1},        {"3", Qt::Key_3, Qt::NoModifier, '3', 1},
    {"4", Qt::Key_4, Qt::NoModifier, '4', 1},        {"5", Qt::Key_5, Qt::NoModifier, '5', 1},
    {"6", Qt::Key_6, Qt::NoModifier, '6', 1},        {"7", Qt::Key_7, Qt::NoModifier, '7', 1},
    {"8", Qt::Key_8, Qt::NoModifier, '8', 1},        {"9", Qt::Key_9, Qt::NoModifier, '9', 1},
    {".", Qt::Key_Period, Qt::NoModifier, '.', 4},   {"-", Qt::Key_Minus, Qt::NoModifier, '-', 2},
    {"e", Qt::Key_E, Qt::NoModifier, 'e', 4},        {"letter", Letter, Qt::NoModifier, 0, 6},
};

// Counts around the limits, values the fit takes, and values that overflow or underflow on
// the way.
const char* const Entries[] = {"8",     "18",    "40",     "41",    "264",   "7",    "0",
                               "-1",    "2.5",   "100",    "0.001", "280",   "1e38", "3e200",
                               "1e300", "1e400", "1e-320", "1.5e2", "99999", "1e154"};

const std::pair<ClickTarget, int> Targets[] = {
    {ClickTarget::Cell, 10},      {ClickTarget::FileName, 2}, {ClickTarget::Ok, 3},
    {ClickTarget::Clear, 2},      {ClickTarget::Drive, 2},    {ClickTarget::FolderLine, 2},
    {ClickTarget::FolderOpen, 3}, {ClickTarget::FileLine, 2}, {ClickTarget::FileOpen, 1},
};

// Each row owns as many values of pick as its weight. With Targets the total is 27: a pick of 11
// is 1 after Cell and -1 after FileName, which is returned.
template <typename Row, std::size_t N, typename Weight>
const Row& Weighted(std::mt19937_64& random, const Row (&rows)[N], Weight weight) {
    int total = 0;
    for (const Row& row : rows)
        total += weight(row);
    int pick = Uniform(random, 0, total - 1);
    for (const Row& row : rows) {
        if ((pick -= weight(row)) < 0)
            return row;
    }
    // Not reached while no weight is negative and their sum is above zero.
    return rows[0];
}

} // namespace

// Both ends can be drawn; low must not be greater than high.
int Uniform(std::mt19937_64& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

SoakKey RandomKey(std::mt19937_64& random) {
    const WeightedKey& key = Weighted(random, Keys, [](const WeightedKey& row) { return row.weight; });
    if (key.key != Letter)
        return {key.name, key.key, key.modifiers, key.text};
    return KeyTyping(static_cast<char>('a' + Uniform(random, 0, 25)));
}

std::string RandomEntry(std::mt19937_64& random) {
    return Entries[Uniform(random, 0, static_cast<int>(std::size(Entries)) - 1)];
}

SoakKey KeyTyping(char character) {
    // 'c' becomes Key_A + 2, which is Key_C. For digits, '.' and '-' the character code is itself
    // the Qt key code.
    const int key = character >= 'a' && character <= 'z' ? Qt::Key_A + (character - 'a') : character;
    return {std::string(1, character), key, Qt::NoModifier, character};
}

ClickTarget RandomTarget(std::mt19937_64& random) {
    return Weighted(random, Targets, [](const auto& row) { return row.second; }).first;
}
