// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts the main window holds at start-up: a count of 18, eighteen rows at 280, 285 and
// 290 °C, and the report name.

#include <array>

struct DefaultRow {
    const char* viscosity;
    const char* shearRate;
    const char* temperature;
};

inline constexpr std::array<DefaultRow, 18> DefaultRows = {{
    {"2.44", "100.0", "280.0"},
    {"2.04", "600.0", "280.0"},
    {"1.17", "3000.0", "280.0"},
    {"0.612", "10000.0", "280.0"},
    {"0.31", "30000.0", "280.0"},
    {"0.131", "100000.0", "280.0"},
    {"2.08", "100.0", "285.0"},
    {"1.8", "600.0", "285.0"},
    {"1.03", "3000.0", "285.0"},
    {"0.541", "10000.0", "285.0"},
    {"0.168", "60000.0", "285.0"},
    {"0.115", "100000.0", "285.0"},
    {"1.64", "100.0", "290.0"},
    {"1.61", "300.0", "290.0"},
    {"1.36", "1000.0", "290.0"},
    {"0.653", "6000.0", "290.0"},
    {"0.245", "30000.0", "290.0"},
    {"0.105", "100000.0", "290.0"},
}};

inline constexpr const char* DefaultCount = "18";
inline constexpr const char* DefaultResultName = "result.txt";
