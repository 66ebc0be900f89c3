// SPDX-License-Identifier: GPL-3.0-or-later
// Fitting in several processes puts out exactly what one input after the other does.

#include "tests/batch/BatchTestSupport.h"

#include "batch/BatchJobs.h"

#include <algorithm>
#include <filesystem>

using namespace viscofit::report;
using namespace viscofit::batch;

namespace {

namespace fs = std::filesystem;

// Every occurrence in the text changes, in all three columns: '4' to '5' turns 2.44 into 2.55. The
// layout stays as it was, and a letter as newDigit makes the cells unreadable as numbers.
std::string Scaled(const std::string& text, char oldDigit, char newDigit) {
    std::string scaled = text;
    std::replace(scaled.begin(), scaled.end(), oldDigit, newDigit);
    return scaled;
}

// Good inputs between every kind of failure, more of them than workers.
void WriteMixedInputs(std::vector<std::string>& names) {
    // The order matters, because failures stand between good inputs and their messages must come
    // out in this order. Inputs with a replaced digit hold other measurements than good1.csv, so
    // reports that change places can be told apart.
    const std::pair<const char*, std::string> inputs[] = {
        {"good1.csv", DefaultDataText()},
        {"short.csv", "1 2 3\n"},
        {"good2.csv", Scaled(DefaultDataText(), '4', '5')},
        {"bad-cell.csv", Scaled(DefaultDataText(), '6', 'x')},
        {"overflow.csv", "2.04 600.0 1e200\n" + DefaultDataText()},
        {"good3.csv", DefaultDataText(";")},
        {"missing.csv", ""},
        {"good4.csv", Scaled(DefaultDataText(), '3', '2')},
        {"good5.csv", Scaled(DefaultDataText(), '1', '9')},
    };
    for (const auto& [name, text] : inputs) {
        // The name is still added to the list, so the batch is asked for a file that does not
        // exist.
        if (std::string_view(name) != "missing.csv")
            WriteBytes(name, text);
        names.push_back(name);
    }
}

// One run with the report files it left, one entry for each input in input order.
struct Outcome {
    BatchRun run;
    std::vector<std::string> reports;
};

class ParallelBatchTest : public BatchTest {
protected:
    // Runs the batch once, then collects and deletes the report of each input, so that successive
    // runs start from the same directory contents.
    static Outcome RunWithJobs(const std::vector<std::string>& options,
                               const std::vector<std::string>& inputs, const char* jobs) {
        std::vector<std::string> arguments = options;
        arguments.insert(arguments.end(), {"-j", jobs});
        arguments.insert(arguments.end(), inputs.begin(), inputs.end());
        Outcome outcome{Run(arguments), {}};
        for (const std::string& input : inputs) {
            const std::string report = DefaultReportName(input);
            // The marker keeps an input without a report apart from one whose report is empty.
            outcome.reports.push_back(fs::exists(report) ? ReadBytes(report) : "(none)");
            // A report left behind would let the next run pass without writing its own. Removing a
            // file that is not there is no error.
            fs::remove(report);
        }
        return outcome;
    }
};

TEST_F(ParallelBatchTest, SeveralJobsPutOutWhatOneJobDoes) {
    std::vector<std::string> inputs;
    WriteMixedInputs(inputs);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"--stdout"},
          std::vector<std::string>{"--stats", "--summary", "-"}}) {
        // One job sets the reference that the other job counts are compared with.
        const Outcome alone = RunWithJobs(options, inputs, "1");
        // The two checks on the reference make sure that the failures really happen; two runs that
        // both missed them would still compare equal.
        EXPECT_EQ(alone.run.exitCode, 6);
        EXPECT_NE(alone.run.err.find("bad-cell.csv:2: "), std::string::npos) << alone.run.err;
        // With nine inputs, 2 and 3 leave inputs waiting for a worker, while 16 asks for more
        // workers than there are inputs.
        for (const char* jobs : {"2", "3", "16"}) {
            const Outcome together = RunWithJobs(options, inputs, jobs);
            EXPECT_EQ(together.run.exitCode, alone.run.exitCode) << jobs;
            // Whole texts are compared, so messages in another order fail as well.
            EXPECT_EQ(together.run.err, alone.run.err) << jobs;
            EXPECT_EQ(together.run.out, alone.run.out) << jobs;
            EXPECT_EQ(together.reports, alone.reports) << jobs;
        }
    }
}

TEST_F(BatchTest, FailedWritesToStandardOutputAreReportedInInputOrder) {
    WriteBytes("a.csv", DefaultDataText());
    WriteBytes("b.csv", "1 2 3\n");
    WriteBytes("c.csv", DefaultDataText());
    for (const char* jobs : {"1", "2"}) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        int exitCode;
        {
            // Every write to /dev/full fails for lack of space. The block keeps the redirection to
            // the RunBatch call, because gtest prints its own failures to standard output.
            StandardOutputRedirect full("/dev/full");
            exitCode = RunBatch({"-j", jobs, "--stdout", "a.csv", "b.csv", "c.csv"}, in, out, err);
        }
        EXPECT_EQ(exitCode, 6) << jobs;
        // The first and third messages belong to a.csv and c.csv, with the one for b.csv between
        // them whichever job finishes first.
        EXPECT_EQ(err.str(), "viscofit-batch: (standard output): I/O エラー (112): No space left on device\n"
                             "viscofit-batch: b.csv: Number of data set is not enough! "
                             "(1 measurement, at least 8 are needed)\n"
                             "viscofit-batch: (standard output): I/O エラー (112): No space left on device\n")
            << jobs;
    }
}

TEST_F(BatchTest, InputsFromAList) {
    WriteBytes("a b.csv", DefaultDataText());
    WriteBytes("c.csv", DefaultDataText(";"));
    WriteBytes("d.csv", DefaultDataText(" "));
    // A blank inside a line belongs to the name, and the last name counts without a line end.
    WriteBytes("list", "a b.csv\nc.csv");
    const BatchRun fromFile = Run({"--stdout", "--files-from", "list", "d.csv"});
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    // All three inputs give the same report, so this checks their number and not their order.
    EXPECT_EQ(fromFile.out, ExpectedDefaultReport() + ExpectedDefaultReport() + ExpectedDefaultReport());

    // The length is needed because the literal contains null bytes, at which the string would
    // otherwise end: 7 + 1 + 5 + 1 = 14.
    const BatchRun nullSeparated = Run({"-0", "--files-from=-"}, std::string("a b.csv\0c.csv\0", 14));
    EXPECT_EQ(nullSeparated.exitCode, 0) << nullSeparated.err;
    EXPECT_EQ(ReadBytes("a b.txt"), ExpectedDefaultReport());
    EXPECT_EQ(ReadBytes("c.txt"), ExpectedDefaultReport());

    // The blank line between the two names is an empty name. That is a usage error with status 2
    // rather than a line to skip.
    const BatchRun emptyName = Run({"--files-from", "-"}, "c.csv\n\nd.csv\n");
    EXPECT_EQ(emptyName.exitCode, 2);
    EXPECT_TRUE(emptyName.err.starts_with("viscofit-batch: empty input name in the list of inputs\n"));

    EXPECT_EQ(Run({"--files-from", "absent"}).err,
              "viscofit-batch: absent: ファイルが見つかりません: No such file or directory\n");
    EXPECT_EQ(Run({"--files-from", "absent"}).exitCode, 6);
}

} // namespace
