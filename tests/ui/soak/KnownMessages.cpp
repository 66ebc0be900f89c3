// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/soak/KnownMessages.h"

#include "base/FloatingPoint.h"
#include "base/IoError.h"
#include "engine/CalculationCommand.h"
#include "report/ResultsFile.h"
#include "ui/Application.h"

#include <charconv>
#include <set>
#include <string>

using namespace viscofit::base;
using namespace viscofit::report;
using namespace viscofit::engine;
using namespace viscofit::ui;

// Decides whether a text shown by the window program is one it is expected to show, with one
// function for plain messages and one for errors. Both compare the whole text with a set built on
// the first call and kept from then on. The error texts are built with ErrorDisplayText, so a
// change of its format is followed here.
bool IsPlainMessageText(std::string_view text) {
    static const std::set<std::string, std::less<>> texts = {CountNotSpecifiedMessage, CountNotEnoughMessage,
                                                             InputNotCorrectMessage, NotSolvableMessage,
                                                             CannotWriteMessage};
    return texts.contains(text);
}

bool IsErrorDisplayText(std::string_view text) {
    static const std::set<std::string, std::less<>> texts = [] {
        std::set<std::string, std::less<>> known;
        for (int code : {2, 3, 4, 5, 29, 100, 101, 103, 106, 112})
            known.insert(ErrorDisplayText(IoErrorText(code)));
        for (FpFault fault : {FpFault::InvalidOperation, FpFault::DivisionByZero, FpFault::Overflow})
            known.insert(ErrorDisplayText(FloatingPointError(fault).what()));
        known.insert(ErrorDisplayText("無効/非表示ウィンドウにはフォーカスを設定できません"));
        return known;
    }();
    if (texts.contains(text))
        return true;
    // Codes without a text of their own are shown by number.
    const std::string_view prefix = "I/O エラー (";
    if (!text.starts_with(prefix))
        return false;
    int code = 0;
    const char* digits = text.data() + prefix.size();
    const auto [end, error] = std::from_chars(digits, text.data() + text.size(), code);
    // The number serves only to rebuild the whole text for comparison. No digit after the prefix,
    // a number too large for int or a different ending is refused.
    return error == std::errc() && end != digits && text == ErrorDisplayText(IoErrorText(code));
}
