// SPDX-License-Identifier: GPL-3.0-or-later
// A long random run of keys and clicks on the real windows. The run is the same every time
// unless VISCOFIT_SOAK_SEED=random asks for a new one; the seed is printed, and the same seed
// and count given in VISCOFIT_SOAK_SEED and VISCOFIT_SOAK_STEPS replay a run.
// VISCOFIT_SOAK_TRACE=1 prints every step.

#include "tests/ui/RunInEventLoop.h"
#include "tests/ui/soak/SoakFolders.h"
#include "tests/ui/soak/WindowSoak.h"

#include "tests/batch/StandardOutputRedirect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <string_view>

namespace {

constexpr int DefaultSteps = 3000;
// A failure of the test command then points at a change, not at a new draw.
constexpr std::uint64_t DefaultSeed = 1;
constexpr std::size_t MaxFaultsShown = 10;

std::uint64_t SeedFromEnvironment() {
    const char* seed = std::getenv("VISCOFIT_SOAK_SEED");
    if (seed == nullptr || *seed == '\0')
        return DefaultSeed;
    if (std::string_view(seed) == "random")
        return std::random_device()();
    return std::stoull(seed);
}

int StepsFromEnvironment() {
    if (const char* steps = std::getenv("VISCOFIT_SOAK_STEPS"); steps != nullptr && *steps != '\0')
        return std::stoi(steps);
    return DefaultSteps;
}

// Qt's own warnings while the soak runs, counted by text rather than printed: the offscreen
// platform notes every raise() and keyboard grab it cannot do.
class QtMessageCount {
public:
    QtMessageCount() { previous_ = qInstallMessageHandler(&QtMessageCount::Count); }
    ~QtMessageCount() { qInstallMessageHandler(previous_); }
    static const std::map<std::string, int>& Counts() { return counts(); }

private:
    static std::map<std::string, int>& counts() {
        static std::map<std::string, int> counted;
        return counted;
    }
    static void Count(QtMsgType, const QMessageLogContext&, const QString& text) {
        ++counts()[text.toStdString()];
    }

    QtMessageHandler previous_ = nullptr;
};

TEST(WindowSoak, KeysAndClicksNeitherEndTheProgramNorLoseWhatWasTyped) {
    const std::uint64_t seed = SeedFromEnvironment();
    const int steps = StepsFromEnvironment();
    std::cout << "soak seed " << seed << ", " << steps << " steps (VISCOFIT_SOAK_SEED=" << seed
              << " VISCOFIT_SOAK_STEPS=" << steps << " replays it)" << std::endl;

    QtMessageCount qtMessages;
    SoakFolders folders;
    WindowSoak soak(seed, folders);
    QString typed;
    RunInEventLoop([&] {
        // A report saved under an empty name goes to standard output.
        StandardOutputRedirect quiet("/dev/null");
        soak.Run(steps);
        typed = soak.TypeIntoCell(20, "12.5");
        soak.End();
    });
    std::cout << soak.Summary() << "  Qt's messages:\n";
    for (const auto& [text, count] : QtMessageCount::Counts())
        std::cout << "    " << count << "  " << text << '\n';

    EXPECT_EQ(typed.toStdString(), "12.5") << "the window no longer takes what is typed";
    const std::vector<std::string>& faults = soak.Faults();
    for (std::size_t i = 0; i < std::min<std::size_t>(faults.size(), MaxFaultsShown); ++i)
        ADD_FAILURE() << "seed " << seed << ", " << faults[i];
    EXPECT_EQ(faults.size(), 0u) << "faults in all, seed " << seed;
}

} // namespace
