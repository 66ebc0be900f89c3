// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/TerminalEncoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include <pty.h>
#include <unistd.h>

using namespace viscofit::report;
using namespace viscofit::batch;

namespace {

// Sets LC_ALL for the life of the object.
class LocaleVariable {
public:
    explicit LocaleVariable(const char* value) {
        // The old value is copied into a string, because the pointer from getenv may no longer be
        // valid after setenv.
        if (const char* old = std::getenv("LC_ALL"))
            saved_ = old;
        ::setenv("LC_ALL", value, 1);
    }
    ~LocaleVariable() {
        if (saved_)
            ::setenv("LC_ALL", saved_->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
    }
    LocaleVariable(const LocaleVariable&) = delete;
    LocaleVariable& operator=(const LocaleVariable&) = delete;

private:
    // Empty when LC_ALL was not set at all, which differs from being set to an empty string: the
    // destructor then removes the variable.
    std::optional<std::string> saved_;
};

// The two ends of a terminal or of a pipe; the second is where the report would go.
struct Channel {
    explicit Channel(bool terminal) {
        // Both calls leave the writing side in ends[1]: openpty puts the terminal's slave there,
        // pipe its write end. A test can therefore use ends[1] without asking which kind it has.
        const int made = terminal ? ::openpty(&ends[0], &ends[1], nullptr, nullptr, nullptr) : ::pipe(ends);
        if (made != 0)
            throw std::runtime_error("cannot open a terminal or a pipe");
    }
    ~Channel() {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    // A copy would close the same two descriptors a second time.
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    int ends[2];
};

// The first case meets both conditions and each other case drops just one, so neither a terminal
// nor a UTF-8 locale is enough alone.
TEST(TerminalReportEncoding, Utf8OnlyForATerminalWithAUtf8Locale) {
    const struct {
        const char* name;
        bool terminal;
        const char* locale;
        ReportEncoding expected;
    } cases[] = {
        {"terminal, UTF-8 locale", true, "C.UTF-8", ReportEncoding::Utf8},
        {"terminal, ASCII locale", true, "C", ReportEncoding::CodePage932},
        {"pipe, UTF-8 locale", false, "C.UTF-8", ReportEncoding::CodePage932},
    };
    for (const auto& c : cases) {
        LocaleVariable locale(c.locale);
        Channel channel(c.terminal);
        EXPECT_EQ(TerminalReportEncoding(channel.ends[1]), c.expected) << c.name;
    }
}

} // namespace
