// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs viscofit-batch in-process in a fresh current folder, with its standard input, its
// standard output (file descriptor 1, where the report writer puts reports) and its standard
// error captured.

#include "batch/RunBatch.h"
#include "engine/DefaultDataSet.h"
#include "tests/batch/StandardOutputRedirect.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct BatchRun {
    int exitCode;
    std::string out; // everything written to standard output
    std::string err;
};

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The default data set as a data file, the three fields of a row joined by separator.
inline std::string DefaultDataText(const std::string& separator = "\t", const std::string& lineEnd = "\n") {
    std::string text;
    for (const viscofit::engine::DefaultRow& row : viscofit::engine::DefaultRows)
        text +=
            std::string(row.viscosity) + separator + row.shearRate + separator + row.temperature + lineEnd;
    return text;
}

inline std::string ExpectedDefaultReport() {
    return ReadBytes(VISCOFIT_TEST_DATA "/default-report.txt");
}

class BatchTest : public ::testing::Test {
protected:
    static BatchRun Run(const std::vector<std::string>& arguments, const std::string& standardInput = "",
                        const viscofit::batch::BatchEnvironment& environment = {}) {
        std::istringstream in(standardInput);
        std::ostringstream out;
        std::ostringstream err;
        int exitCode;
        {
            StandardOutputRedirect redirect("stdout.captured");
            exitCode = viscofit::batch::RunBatch(arguments, in, out, err, environment);
        }
        return {exitCode, out.str() + ReadBytes("stdout.captured"), err.str()};
    }

    TempFolder folder;
};
