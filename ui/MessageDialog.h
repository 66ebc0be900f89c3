#pragma once

#include <string_view>

// The program's own message dialog: modal, centred on the screen, no icon, the text and one
// OK that both Enter and Esc press, captioned with the application title.
void ShowPlainMessage(std::string_view text);
