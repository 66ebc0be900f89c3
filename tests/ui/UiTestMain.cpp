// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace viscofit::ui;

int main(int argc, char** argv) {
    // Windows are created for real, on a screen that is never shown.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ViscofitApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
