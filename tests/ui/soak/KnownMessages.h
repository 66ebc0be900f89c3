// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the window program may show: its own messages in the plain message dialog, and the
// errors that may reach the default error display.

#include <string_view>

bool IsPlainMessageText(std::string_view text);

// The I/O errors of the report and of the folder controls, the floating-point faults of the
// fit and the refused focus, each as the error display shows it.
bool IsErrorDisplayText(std::string_view text);
