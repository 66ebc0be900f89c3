// SPDX-License-Identifier: GPL-3.0-or-later
// viscofit-batch run as a program of its own, stopped from outside: by a signal, by the loss of a
// worker process, by the loss of its parent, by running out of memory. An input that is a pipe
// without a writer holds the run at that input for as long as a test needs.

#include "tests/batch/BatchTestSupport.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool AddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool AddressSanitizer = false;
#endif

struct ChildSetup {
    bool ignoreBrokenPipe = false;
    rlim_t addressSpace = RLIM_INFINITY;
};

// The program, started in the current folder with standard output and error in files.
pid_t StartProgram(const std::vector<std::string>& arguments, const ChildSetup& setup = {}) {
    std::vector<char*> argv{const_cast<char*>(VISCOFIT_BATCH_PROGRAM)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
        ::dup2(::open("stdout.captured", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        ::dup2(::open("stderr.captured", O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        if (setup.ignoreBrokenPipe)
            std::signal(SIGPIPE, SIG_IGN);
        const rlimit limit{setup.addressSpace, setup.addressSpace};
        ::setrlimit(RLIMIT_AS, &limit);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

template <typename Condition> bool WaitFor(Condition condition) {
    for (auto waited = 0ms; waited < 30s; waited += 10ms) {
        if (condition())
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return condition();
}

// The wait status, or -1 when the program did not end within the wait (it is then killed).
int WaitForEnd(pid_t pid) {
    int status = 0;
    if (WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }))
        return status;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

std::vector<pid_t> ChildrenOf(pid_t pid) {
    std::ifstream list("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; list >> child;)
        children.push_back(child);
    return children;
}

// Gone, or ended and not yet reaped by whoever took it over.
bool ProcessEnded(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 0; i < 3 && stat >> field; ++i) {
    }
    return !stat || field == "Z";
}

bool AllEnded(const std::vector<pid_t>& processes) {
    return std::all_of(processes.begin(), processes.end(), ProcessEnded);
}

// Waiting for something, as a process blocked in a system call does.
bool Sleeping(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 0; i < 3 && stat >> field; ++i) {
    }
    return field == "S";
}

// Whether one of the process's descriptors is open on the file.
bool HasOpen(pid_t pid, const std::filesystem::path& file) {
    std::error_code error;
    for (const auto& descriptor :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        if (std::filesystem::read_symlink(descriptor.path(), error) == std::filesystem::absolute(file))
            return true;
    }
    return false;
}

// What the process has read so far, in bytes.
std::size_t BytesRead(pid_t pid) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string field;
    std::size_t bytes = 0;
    while (io >> field >> bytes) {
        if (field == "rchar:")
            return bytes;
    }
    return 0;
}

bool TemporaryFileLeft() {
    for (const std::string& name : FolderEntries())
        if (name.starts_with(".viscofit-"))
            return true;
    return false;
}

class ProgramTest : public BatchTest {
protected:
    void SetUp() override {
        for (const char* input : {"a.csv", "b.csv", "c.csv", "d.csv"})
            WriteBytes(input, DefaultDataText());
        ASSERT_EQ(::mkfifo("held.csv", 0644), 0);
    }
    // A process still waiting to read the pipe, had it outlived its run, gets an empty input.
    void TearDown() override {
        for (int i = 0; i < 100; ++i) {
            const int writer = ::open("held.csv", O_WRONLY | O_NONBLOCK);
            if (writer < 0)
                break;
            ::close(writer);
            std::this_thread::sleep_for(10ms);
        }
    }
};

TEST_F(ProgramTest, InterruptionEndsAtOnceAndKeepsTheOldFiles) {
    for (const int signal : {SIGINT, SIGTERM}) {
        for (const char* jobs : {"1", "4"}) {
            const std::string trace = std::string(strsignal(signal)) + ", -j " + jobs;
            WriteBytes("summary.tsv", "old summary\n");
            WriteBytes("d.txt", "old report\n");
            for (const char* report : {"a.txt", "b.txt", "c.txt"})
                std::filesystem::remove(report);
            const pid_t pid = StartProgram({"-j", jobs, "--stats", "--summary", "summary.tsv", "a.csv",
                                            "b.csv", "c.csv", "held.csv", "d.csv"});
            // The figures of c.csv are shown once its report is in place, just before it is
            // counted done; the run then waits for held.csv. A loaded machine may take a while
            // between the two.
            ASSERT_TRUE(WaitFor([] {
                return ReadBytes("stderr.captured").find("viscofit-batch: c.csv") != std::string::npos &&
                       std::filesystem::exists("c.txt");
            })) << trace;
            std::this_thread::sleep_for(500ms);
            const std::vector<pid_t> workers = ChildrenOf(pid);
            ::kill(pid, signal);
            const int status = WaitForEnd(pid);

            ASSERT_TRUE(WIFEXITED(status)) << trace;
            EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << trace;
            const std::string shown = ReadBytes("stderr.captured");
            EXPECT_TRUE(shown.ends_with("\nviscofit-batch: interrupted: 3 of 5 inputs done\n")) << shown;
            EXPECT_EQ(ReadBytes("summary.tsv"), "old summary\n") << trace;
            EXPECT_EQ(ReadBytes("d.txt"), "old report\n") << trace;
            EXPECT_EQ(ReadBytes("c.txt"), ExpectedDefaultReport()) << trace;
            EXPECT_FALSE(TemporaryFileLeft()) << trace;
            EXPECT_TRUE(AllEnded(workers)) << trace << ": a worker lives on";
        }
    }
}

// The line says how many of the inputs planned are done: none while the list of inputs is still
// read, none of all of them while the run is planned, and every input whose report a worker has
// put in place ahead of its turn.
TEST_F(ProgramTest, InterruptionCountsWhatWasPlannedAndWhatIsOnDisk) {
    ASSERT_EQ(::mkfifo("list.fifo", 0644), 0);
    std::string longList = "held.csv\n";
    for (int i = 1; i < 300'000; ++i)
        longList += "n" + std::to_string(i) + ".csv\n";
    WriteBytes("list.txt", longList);
    for (const char* input : {"e.csv", "f.csv", "g.csv"})
        WriteBytes(input, DefaultDataText());
    const std::vector<std::string> ahead = {"a.txt", "b.txt", "c.txt", "e.txt", "f.txt", "g.txt"};
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::function<bool(pid_t)> ready;
        std::string line;
    } cases[] = {
        {"the list of inputs read",
         {"--files-from", "list.fifo"},
         [](pid_t pid) {
             // Blocked in opening the pipe, long after its start.
             std::this_thread::sleep_for(200ms);
             return Sleeping(pid);
         },
         "viscofit-batch: interrupted: 0 inputs done\n"},
        {"the run planned",
         {"--files-from", "list.txt"},
         [&](pid_t pid) {
             // Read and closed, and then a moment: planning so many inputs takes a second.
             if (BytesRead(pid) < longList.size() || HasOpen(pid, "list.txt"))
                 return false;
             std::this_thread::sleep_for(50ms);
             return true;
         },
         "viscofit-batch: interrupted: 0 of 300000 inputs done\n"},
        {"workers ahead of their turn",
         {"-j", "4", "held.csv", "a.csv", "b.csv", "c.csv", "d.csv", "e.csv", "f.csv", "g.csv"},
         [&](pid_t) {
             return std::all_of(ahead.begin(), ahead.end(),
                                [](const std::string& report) { return std::filesystem::exists(report); });
         },
         "viscofit-batch: interrupted: 6 of 8 inputs done\n"},
    };
    for (const auto& c : cases) {
        const pid_t pid = StartProgram(c.arguments);
        ASSERT_TRUE(WaitFor([&] { return c.ready(pid); })) << c.name;
        ::kill(pid, SIGTERM);
        const int status = WaitForEnd(pid);
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), 143) << c.name;
        EXPECT_EQ(ReadBytes("stderr.captured"), c.line) << c.name;
        EXPECT_FALSE(std::filesystem::exists("d.txt")) << c.name;
    }
    for (const std::string& report : ahead)
        EXPECT_EQ(ReadBytes(report), ExpectedDefaultReport()) << report;
}

// A worker stopped, or one that holds the signal while it writes a plot that blocks, does not
// hold the run: it is woken, and killed should it not end within a grace.
TEST_F(ProgramTest, WorkerThatDoesNotEndDoesNotHoldTheRun) {
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    // A terminal whose output is suspended: a plot written there blocks.
    const int device = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(device, 0);
    ASSERT_EQ(::tcflow(device, TCOOFF), 0);
    std::filesystem::create_symlink(::ptsname(terminal), "b.svg");
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        bool stop;
    } cases[] = {
        {"a stopped worker", {"-j", "2", "a.csv", "held.csv"}, true},
        {"a worker writing a plot that blocks", {"-j", "2", "--plot", "a.csv", "b.csv"}, false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove("b.txt");
        const pid_t pid = StartProgram(c.arguments);
        std::vector<pid_t> workers;
        ASSERT_TRUE(WaitFor([&] { return !(workers = ChildrenOf(pid)).empty(); })) << c.name;
        if (c.stop)
            ::kill(workers.front(), SIGSTOP);
        else
            ASSERT_TRUE(WaitFor([] { return std::filesystem::exists("b.txt"); })) << c.name;
        std::this_thread::sleep_for(200ms);
        const auto start = std::chrono::steady_clock::now();
        ::kill(pid, SIGTERM);
        const int status = WaitForEnd(pid);
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), 143) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << c.name;
        EXPECT_TRUE(AllEnded(workers)) << c.name << ": a worker lives on";
        EXPECT_FALSE(TemporaryFileLeft()) << c.name;
    }
    ::tcflow(device, TCOON);
    ::close(device);
    ::close(terminal);
}

// A worker killed while its report is half-written leaves no temporary file: its parent knows
// the names and removes them.
TEST_F(ProgramTest, WorkerKilledInTheMiddleOfAReportLeavesNoTemporaryFile) {
    // Large enough that its report takes a while in the making.
    std::string large;
    for (int i = 0; i < 5000; ++i)
        large += DefaultDataText();
    std::vector<std::string> arguments = {"-j", "2"};
    for (int i = 0; i < 8; ++i) {
        const std::string input = "large" + std::to_string(i) + ".csv";
        WriteBytes(input, large);
        arguments.push_back(input);
    }
    const pid_t pid = StartProgram(arguments);
    std::vector<pid_t> workers;
    ASSERT_TRUE(WaitFor([&] { return !(workers = ChildrenOf(pid)).empty(); }));
    const pid_t worker = workers.front();
    const std::string prefix = ".viscofit-" + std::to_string(worker) + "-";
    const auto workerFileMade = [&] {
        const std::vector<std::string> names = FolderEntries();
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& name) { return name.starts_with(prefix); });
    };
    bool killed = false;
    while (!killed && !ProcessEnded(worker)) {
        if (!workerFileMade()) {
            std::this_thread::sleep_for(1ms);
            continue;
        }
        // Stopped, it is killed only while its file is still there.
        ::kill(worker, SIGSTOP);
        if (workerFileMade()) {
            ::kill(worker, SIGKILL);
            killed = true;
        } else {
            ::kill(worker, SIGCONT);
        }
    }
    ASSERT_TRUE(killed) << "the worker ended before it could be killed with a file in the making";
    const int status = WaitForEnd(pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 6);
    EXPECT_NE(ReadBytes("stderr.captured").find("the process fitting it ended by signal 9 (Killed)"),
              std::string::npos);
    EXPECT_FALSE(TemporaryFileLeft());
}

TEST_F(ProgramTest, WorkerThatDiesCostsOnlyItsInput) {
    const pid_t pid = StartProgram({"-j", "2", "a.csv", "held.csv", "c.csv", "d.csv"});
    std::vector<pid_t> workers;
    ASSERT_TRUE(WaitFor([&] { return !(workers = ChildrenOf(pid)).empty(); }));
    ::kill(workers.front(), SIGKILL);
    const int status = WaitForEnd(pid);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 6);
    EXPECT_EQ(ReadBytes("stderr.captured"),
              "viscofit-batch: held.csv: the process fitting it ended by signal 9 (Killed)\n");
    for (const char* report : {"a.txt", "c.txt", "d.txt"})
        EXPECT_EQ(ReadBytes(report), ExpectedDefaultReport()) << report;
}

// Killed outright, the program cannot stop its workers itself: each asked the system to end it
// with its parent.
TEST_F(ProgramTest, WorkersDoNotOutliveTheirParent) {
    const pid_t pid = StartProgram({"-j", "2", "a.csv", "held.csv"}, {.ignoreBrokenPipe = true});
    std::vector<pid_t> workers;
    ASSERT_TRUE(WaitFor([&] { return !(workers = ChildrenOf(pid)).empty(); }));
    ::kill(pid, SIGKILL);
    WaitForEnd(pid);
    EXPECT_TRUE(WaitFor([&] { return AllEnded(workers); })) << "a worker lives on";
}

// Too little memory for the list of inputs, where a run of one input fits easily: the run ends
// with the message of the system's error, not with an exception that nobody caught.
TEST_F(ProgramTest, OutOfMemoryEndsWithAMessage) {
    if (AddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
    constexpr rlim_t Limit = 32 << 20;
    std::string list;
    for (int i = 0; i < 10'000; ++i)
        list += std::string(2000, 'n') + std::to_string(i) + ".csv\n";
    WriteBytes("list.txt", list);
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string shown;
    } cases[] = {
        {{"a.csv"}, 0, ""},
        {{"--files-from", "list.txt"}, 6, "viscofit-batch: I/O エラー (12): Cannot allocate memory\n"},
    };
    for (const auto& c : cases) {
        const int status = WaitForEnd(StartProgram(c.arguments, {.addressSpace = Limit}));
        ASSERT_TRUE(WIFEXITED(status)) << c.arguments[0] << ": ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.arguments[0];
        EXPECT_EQ(ReadBytes("stderr.captured"), c.shown) << c.arguments[0];
    }
}

// At any limit of address space that the program starts under, it runs through or ends with its
// message of memory that ran out; the run time never ends it for want of room for the exception
// that says so. Below those limits the system's loader cannot start it (status 127).
TEST_F(ProgramTest, OutOfMemoryAtAnyLimitEndsWithAMessage) {
    if (AddressSanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
    bool ranThrough = false;
    for (rlim_t limit = 4 << 20; limit <= 64 << 20 && !ranThrough; limit += 16 << 10) {
        const int status = WaitForEnd(StartProgram({"-o", "report.txt", "a.csv"}, {.addressSpace = limit}));
        ASSERT_TRUE(WIFEXITED(status)) << limit << " bytes: ended by signal " << WTERMSIG(status);
        const std::string shown = ReadBytes("stderr.captured");
        switch (WEXITSTATUS(status)) {
        case 0:
            ranThrough = true;
            EXPECT_EQ(ReadBytes("report.txt"), ExpectedDefaultReport());
            break;
        case 6:
            EXPECT_EQ(shown, "viscofit-batch: I/O エラー (12): Cannot allocate memory\n")
                << limit << " bytes";
            break;
        default:
            EXPECT_EQ(WEXITSTATUS(status), 127) << limit << " bytes: " << shown;
        }
    }
    EXPECT_TRUE(ranThrough);
}

} // namespace
