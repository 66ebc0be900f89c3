// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the soak's user does, drawn at random: which key, which whole entry typed key by key,
// and which control is clicked.

#include <QtCore/qnamespace.h>

#include <random>
#include <string>

struct SoakKey {
    std::string name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The character the key types; 0 for none.
    char text;
};

enum class ClickTarget { Cell, FileName, Ok, Clear, Drive, FolderLine, FolderOpen, FileLine, FileOpen };

int Uniform(std::mt19937_64& random, int low, int high);

SoakKey RandomKey(std::mt19937_64& random);
// A number, or something close to one, as a user types it into a cell.
std::string RandomEntry(std::mt19937_64& random);
SoakKey KeyTyping(char character);
ClickTarget RandomTarget(std::mt19937_64& random);
