// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SaveFileName.h"

#include "base/Utf8Character.h"

namespace viscofit::ui {

using namespace viscofit::base;

// Checks a name character by character, cutting each accepted one off the front until nothing is
// left, so an empty name is not malformed. A length of 0 must be refused, as cutting nothing would
// never end the loop.
bool IsMalformedSaveFileName(std::string_view name) {
    while (!name.empty()) {
        const Utf8Character character = FirstUtf8Character(name);
        if (character.length == 0 || IsControlCharacter(character.code) || character.code == U'\u2028' ||
            character.code == U'\u2029' || character.code == U'\uFFFD')
            return true;
        name.remove_prefix(character.length);
    }
    return false;
}

} // namespace viscofit::ui
