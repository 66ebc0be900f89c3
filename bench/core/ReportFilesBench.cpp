// SPDX-License-Identifier: GPL-3.0-or-later
// What writing reports costs the file system: write() calls per report, and the time to write
// 1,000 reports into an empty folder, to replace them and to delete them, for the window's
// 128-byte blocks and for the batch tool's whole reports, side by side.

#include "base/TextFile.h"
#include "bench/core/FortyReportRows.h"
#include "report/ResultsFile.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

using namespace viscofit::base;
using namespace viscofit::report;

namespace {

// Runs the same cycle of writing, deleting, refilling, replacing and deleting once for each way of
// writing, and prints a table row for each. The reports go by relative names, and each cycle
// deletes its own, so the second mode also starts without them. Both modes write the same rows and
// coefficients, which leaves the way of writing as the difference between the table rows.
constexpr int Reports = 1000;

class SilentMessages : public ProgramMessages {
public:
    void ShowMessage(std::string_view) override {}
};

// write() calls of this process so far.
long WriteCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value) {
        if (key == "syscw:")
            return value;
    }
    // Without the file or its syscw entry each call gives -1, so the difference of two calls is 0.
    return -1;
}

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Name(int report) {
    return "report" + std::to_string(report) + ".txt";
}

void Measure(const char* mode, bool whole) {
    const std::vector<ReportRow> rows = FortyReportRows();
    const ReportContent content{rows,
                                -9.36100552124071,
                                -0.171328398100966,
                                -0.060642982774343,
                                0.110169235242545,
                                -0.000278052684764381,
                                0.00255509935621912};
    SilentMessages messages;
    TextFile file;
    if (whole)
        file.WriteWholeFiles();
    const auto writeAll = [&] {
        for (int report = 0; report < Reports; ++report)
            WriteReport(file, Name(report), content, {}, messages);
    };
    const auto deleteAll = [] {
        for (int report = 0; report < Reports; ++report)
            std::filesystem::remove(Name(report));
    };
    ::sync();
    // The count covers the whole process, so nothing but the reports may be written between the
    // two readings. The sync before it keeps earlier unwritten data out of the timing.
    const long callsBefore = WriteCalls();
    const double fresh = Seconds(writeAll);
    // 3,000 more calls over 1,000 reports give 3.0.
    const double writesPerReport = static_cast<double>(WriteCalls() - callsBefore) / Reports;
    const double removeFresh = Seconds(deleteAll);
    ::sync();
    // Not timed: it puts every report back, so that the next pass finds an existing file under
    // each name.
    writeAll();
    ::sync();
    const double replace = Seconds(writeAll);
    const double removeReplaced = Seconds(deleteAll);
    ::sync();
    // Seconds become milliseconds for the whole set; with 1,000 reports the same figure is
    // microseconds per report, so 50.0 means 50 µs each.
    std::printf("%-26s %5.1f  %9.1f  %9.1f  %9.1f  %9.1f\n", mode, writesPerReport, fresh * 1e3,
                removeFresh * 1e3, replace * 1e3, removeReplaced * 1e3);
}

} // namespace

int main() {
    TempFolder folder;
    std::printf("1,000 reports of 40 rows          writes  write new  delete them  replace  delete them\n"
                "                                /report         ms           ms       ms           ms\n");
    Measure("window (128-byte blocks)", false);
    Measure("batch (whole, renamed)", true);
    return 0;
}
