// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/report/ConversionTestSupport.h"

#include "base/FloatingPoint.h"
#include "report/DecimalSeparator.h"
#include "report/NumberConversions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

using namespace viscofit::base;
using namespace viscofit::report;

namespace {

// Covers the decimal separator from both sides: the conversions that take it as an argument, and
// the lookup that derives it from the environment. The first test passes a comma and expects the
// point to be refused when reading. The fixture's tests change LC_ALL for the whole process, so
// they depend on its set-up and tear-down to put the variable back.
TEST(CommaSeparator, IsUsedByTheRealConversions) {
    EXPECT_EQ(FormatFixed(1.5, 12, 1, ','), "1,5");
    EXPECT_EQ(FormatFixed(-0.006, 12, 2, ','), "-0,01");
    EXPECT_EQ(FormatFixed(1234567890123.4, 12, 4, ','), "1,23456789012E0012");
    EXPECT_EQ(FormatGeneral(1.5e-7, ','), "1,5E-7");
    EXPECT_EQ(FormatGeneral(0.000123, ','), "0,000123");
    EXPECT_EQ(FormatGeneral(123.25, ','), "123,25");
    EXPECT_EQ(BitsOf(ParseReal(" 1,5 ", ',')), BitsOf(1.5L));
    // A separator without digits reads as zero and keeps the sign, hence the comparison of bits.
    EXPECT_EQ(BitsOf(ParseReal("-,", ',')), BitsOf(-0.0L));
    EXPECT_THROW(ParseReal("1.5", ','), ConversionError);
    EXPECT_THROW(ParseReal(".", ','), ConversionError);
    EXPECT_THROW(ParseInteger("1,0"), ConversionError);
    // The refused texts must leave no fault pending either.
    EXPECT_EQ(PendingFpFaultBits(), 0u);
}

// Reads the separator with LC_ALL set to `name`, then puts LC_ALL back.
class LocaleSeparator : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* all = std::getenv("LC_ALL"))
            savedAll_ = all;
    }
    // Unsets the variable if it was not set before, since an empty LC_ALL is not the same as none.
    void TearDown() override {
        if (savedAll_)
            setenv("LC_ALL", savedAll_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

    // newlocale() returns a null handle for a locale the system lacks, which lets a test skip
    // instead of fail.
    static bool LocaleInstalled(const char* name) {
        const locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
        if (locale)
            freelocale(locale);
        return locale != static_cast<locale_t>(0);
    }

    static char SeparatorUnder(const char* name) {
        setenv("LC_ALL", name, 1);
        return DecimalSeparatorFromLocale();
    }

private:
    // A copy, because setenv() may invalidate the pointer that getenv() returned.
    std::optional<std::string> savedAll_;
};

TEST_F(LocaleSeparator, IsThePointInTheCLocaleAndWhenTheLocaleIsMissing) {
    EXPECT_EQ(SeparatorUnder("C"), '.');
    EXPECT_EQ(SeparatorUnder("xx_NOWHERE.UTF-8"), '.');
}

TEST_F(LocaleSeparator, IsTheLocalesSingleByteSeparator) {
    if (!LocaleInstalled("de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(SeparatorUnder("de_DE.UTF-8"), ',');
}

TEST_F(LocaleSeparator, IsThePointWhenTheLocalesSeparatorIsMultibyte) {
    if (!LocaleInstalled("ps_AF.UTF-8"))
        GTEST_SKIP() << "ps_AF.UTF-8 is not installed";
    EXPECT_EQ(SeparatorUnder("ps_AF.UTF-8"), '.');
}

TEST_F(LocaleSeparator, LeavesTheGlobalLocaleAlone) {
    // Copied into a string, since a later setlocale() call may overwrite the text it points to.
    const std::string before = setlocale(LC_NUMERIC, nullptr);
    SeparatorUnder("C.UTF-8");
    EXPECT_EQ(setlocale(LC_NUMERIC, nullptr), before);
}

} // namespace
