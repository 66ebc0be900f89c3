// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace viscofit::ui {

// The process's current folder, as the system resolves it (no symbolic links).
QString CurrentFolder();

// Makes the folder the process's current folder; throws IoError when it cannot be entered.
void EnterFolder(const QString& path);

// The path of a folder's entry: the folder and the name, with one separator between them.
QString JoinPath(const QString& folder, const QString& name);

} // namespace viscofit::ui
