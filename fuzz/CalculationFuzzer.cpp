// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation command on any count and cell texts. The input is lines: the first holds
// options (',' anywhere: comma as separator; '>' anywhere: an empty report name, so standard
// output, which is /dev/null here; else '/' anywhere: a report in a folder that does not
// exist), then the count text, then viscosity, shear rate and temperature of row 1, of row 2
// and so on; missing texts are empty. The command must end in the report, in exactly one of
// its messages or in a floating-point error, read no edit box but Edit1..Edit122 and leave
// DataCount within the 40 rows.

#include "FuzzCheck.h"

#include "base/FloatingPoint.h"
#include "engine/CalculationCommand.h"
#include "engine/FitState.h"
#include "report/ResultsFile.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace viscofit::base;
using namespace viscofit::report;
using namespace viscofit::engine;

namespace {

// The harness holds one record for all its runs, as the window program does.
FitStateRecord FitState;
// The separator of the current input, chosen by its first line.
char Separator = '.';

std::filesystem::path ReportFolder;
std::filesystem::path ReportPath;
// Keyed by the outcome's name constant, so that counting compares no text.
std::map<const char*, unsigned long> Outcomes;

class FuzzWindow : public CalculationWindow {
public:
    std::string EditText(int editNumber) const override {
        FuzzCheck(editNumber >= 1 && editNumber <= EditCount, "only the window's edit boxes are read",
                  std::to_string(editNumber));
        return texts[static_cast<std::size_t>(editNumber)];
    }
    void ShowMessage(std::string_view text) override {
        FuzzCheck(finishDialogs == 0, "no message after the finish dialog");
        messages.emplace_back(text);
    }
    void ShowFinishDialog() override { ++finishDialogs; }
    void RefreshFileList() override {
        FuzzCheck(finishDialogs == 1, "the file list is refreshed after the finish dialog");
        ++refreshes;
    }

    std::array<std::string, EditCount + 1> texts;
    std::vector<std::string> messages;
    int finishDialogs = 0;
    int refreshes = 0;
};

// Text k of the input: the count, then the three cells of each row in turn.
int EditOfText(std::size_t k) {
    if (k == 0)
        return CountEdit;
    const std::size_t cell = k - 1;
    return CellEdit(static_cast<GridColumn>(cell % GridColumns + 1), cell / GridColumns + 1);
}

void FillWindow(FuzzWindow& window, std::string_view input) {
    const std::size_t optionsEnd = std::min(input.find('\n'), input.size());
    const std::string_view options = input.substr(0, optionsEnd);
    Separator = options.find(',') != std::string_view::npos ? ',' : '.';
    if (options.find('>') != std::string_view::npos)
        window.texts[FileNameEdit] = "";
    else if (options.find('/') != std::string_view::npos)
        window.texts[FileNameEdit] = (ReportFolder / "missing" / "result.txt").string();
    else
        window.texts[FileNameEdit] = ReportPath.string();

    std::string_view rest = input.substr(std::min(optionsEnd + 1, input.size()));
    for (std::size_t k = 0; k <= GridColumns * GridRows && optionsEnd < input.size(); ++k) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        window.texts[static_cast<std::size_t>(EditOfText(k))] = rest.substr(0, end);
        if (end == rest.size())
            break;
        rest.remove_prefix(end + 1);
    }
}

void CheckOneMessage(const FuzzWindow& window, const char* message) {
    FuzzCheck(window.messages.size() == 1 && window.messages[0] == message, "exactly the outcome's message",
              window.messages.empty() ? "no message" : window.messages[0]);
    FuzzCheck(window.finishDialogs == 0 && window.refreshes == 0, "no finish dialog after a message");
}

void CheckReportFile() {
    std::ifstream in(ReportPath, std::ios::binary);
    const std::string report{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t lines = 0;
    for (std::size_t at = report.find("\r\n"); at != std::string::npos; at = report.find("\r\n", at + 2))
        ++lines;
    FuzzCheck(lines == FitState.DataCount + 12u && report.ends_with("\r\n"),
              "the report has a line for every row and six coefficient lines", std::to_string(lines));
}

void CheckReportWritten(const FuzzWindow& window) {
    FuzzCheck(window.messages.empty(), "no message with the report",
              window.messages.empty() ? "" : window.messages[0]);
    FuzzCheck(window.finishDialogs == 1 && window.refreshes == 1,
              "the finish dialog and the refresh follow the report");
    FuzzCheck(FitState.DataCount >= 8, "a report has at least 8 rows");
    for (std::size_t row = 1; row <= FitState.DataCount; ++row)
        FuzzCheck(FitState.Viscosity[row] > 0 && FitState.ShearRate[row] > 0 && FitState.Temperature[row] > 0,
                  "every row of a report is above 0", std::to_string(row));
    if (window.texts[FileNameEdit] == ReportPath.string())
        CheckReportFile();
}

const char* Check(const FuzzWindow& window, const CalculationResult& result) {
    switch (result.outcome) {
    case CalculationOutcome::ReportWritten:
        CheckReportWritten(window);
        return "report written";
    case CalculationOutcome::ReportNotWritten:
        CheckOneMessage(window, CannotWriteMessage);
        return "report not written";
    case CalculationOutcome::CountNotSpecified:
        CheckOneMessage(window, CountNotSpecifiedMessage);
        return "count not specified";
    case CalculationOutcome::CountNotEnough:
        CheckOneMessage(window, CountNotEnoughMessage);
        return "count not enough";
    case CalculationOutcome::InputNotCorrect:
        CheckOneMessage(window, InputNotCorrectMessage);
        FuzzCheck(result.row >= 1 && result.row <= FitState.DataCount,
                  "the rejected row is one of the rows used", std::to_string(result.row));
        return "input not correct";
    case CalculationOutcome::NotSolvable:
        CheckOneMessage(window, NotSolvableMessage);
        return "not solvable";
    }
    FuzzFailure("the command ends in one of its outcomes", std::to_string(static_cast<int>(result.outcome)));
}

const char* FaultName(FpFault fault) {
    switch (fault) {
    case FpFault::InvalidOperation:
        return "invalid operation";
    case FpFault::DivisionByZero:
        return "division by zero";
    case FpFault::Overflow:
        return "overflow";
    }
    FuzzFailure("a floating-point error carries one of the three faults", "");
}

void PrintOutcomes() {
    for (const auto& [outcome, count] : Outcomes)
        std::fprintf(stderr, "outcome %-22s %lu\n", outcome, count);
}

void RemoveReportFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(ReportFolder, ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "viscofit-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        FuzzFailure("a temporary folder for the report", pattern);
    ReportFolder = pattern;
    ReportPath = ReportFolder / "result.txt";
    std::atexit(RemoveReportFolder);
    std::atexit(PrintOutcomes);
    // The report to standard output goes nowhere; libFuzzer itself writes to standard error.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0)
        FuzzFailure("standard output to /dev/null", "");
    ::close(null);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzWindow window;
    FillWindow(window, std::string_view(reinterpret_cast<const char*>(data), size));

    const char* outcome;
    try {
        outcome = Check(window, RunCalculation(FitState, window, {.decimalSeparator = Separator}));
    } catch (const FloatingPointError& error) {
        FuzzCheck(window.messages.empty() && window.finishDialogs == 0,
                  "a floating-point error ends the command without message or dialog");
        outcome = FaultName(error.fault());
    }
    FuzzCheck(FitState.DataCount <= MaxRows, "DataCount stays within the 40 rows",
              std::to_string(FitState.DataCount));
    ++Outcomes[outcome];
    return 0;
}
