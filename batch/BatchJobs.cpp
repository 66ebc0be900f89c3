// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchJobs.h"

#include "base/TextCopy.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

bool IsTextExtension(const fs::path& extension) {
    const std::string text = extension.string();
    return text.size() == 4 && std::equal(text.begin(), text.end(), ".txt", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

std::string ReportNameOf(const BatchOptions& options, const std::string& input) {
    if (options.everyReportToStandardOutput)
        return "";
    if (options.output)
        return *options.output == StandardStream ? "" : *options.output;
    return input == StandardStream ? "" : DefaultReportName(input);
}

std::string PlotNameOf(const BatchOptions& options, const BatchJob& job) {
    if (!options.plot)
        return "";
    if (options.plotName)
        return *options.plotName;
    const std::string& beside = job.reportName.empty() ? job.input : job.reportName;
    if (beside == StandardStream)
        throw UsageError("the plot of standard input needs a name: --plot=FILE");
    return fs::path(beside).replace_extension(".svg").string();
}

void CheckReportName(const std::string& name) {
    if (name.size() > TextCopy::Capacity)
        throw UsageError("report name longer than " + std::to_string(TextCopy::Capacity) + " bytes: " + name);
}

std::string NormalPath(const std::string& name) {
    std::error_code ignored;
    return fs::absolute(name, ignored).lexically_normal().string();
}

// Files, each with the index of the input it belongs to, found again under another spelling of
// the same path or, for a file that exists, under any name that reaches it (a link, another
// route). Paths are held as hashes so that a long list of inputs takes little memory; a hash
// that matches is confirmed by asking whether the owner's file has that path.
class FileOwners {
public:
    using OwnsPath = std::function<bool(std::size_t owner, const std::string& normalPath)>;

    explicit FileOwners(OwnsPath ownsPath) : ownsPath_(std::move(ownsPath)) {}

    void Add(const std::string& name, std::size_t owner) {
        const std::string path = NormalPath(name);
        if (!FindPath(path))
            byPath_.emplace(std::hash<std::string>{}(path), static_cast<std::uint32_t>(owner));
        if (const auto inode = Inode(name))
            byInode_.emplace(*inode, static_cast<std::uint32_t>(owner));
    }

    // The owner of the file that name reaches.
    std::optional<std::size_t> Find(const std::string& name) const {
        if (const auto owner = FindPath(NormalPath(name)))
            return owner;
        if (const auto inode = Inode(name)) {
            if (const auto found = byInode_.find(*inode); found != byInode_.end())
                return found->second;
        }
        return std::nullopt;
    }

private:
    using InodeKey = std::pair<dev_t, ino_t>;
    struct InodeHash {
        std::size_t operator()(const InodeKey& key) const {
            return key.first * 0x9E3779B97F4A7C15u ^ key.second;
        }
    };

    static std::optional<InodeKey> Inode(const std::string& name) {
        struct stat status {};
        if (::stat(name.c_str(), &status) != 0)
            return std::nullopt;
        return InodeKey{status.st_dev, status.st_ino};
    }

    std::optional<std::size_t> FindPath(const std::string& path) const {
        const auto [first, last] = byPath_.equal_range(std::hash<std::string>{}(path));
        for (auto entry = first; entry != last; ++entry) {
            if (ownsPath_(entry->second, path))
                return entry->second;
        }
        return std::nullopt;
    }

    OwnsPath ownsPath_;
    std::unordered_multimap<std::size_t, std::uint32_t> byPath_;
    std::unordered_map<InodeKey, std::uint32_t, InodeHash> byInode_;
};

} // namespace

std::string DefaultReportName(std::string_view input) {
    fs::path name(input);
    name.replace_extension(IsTextExtension(name.extension()) ? ".report.txt" : ".txt");
    return name.string();
}

std::vector<BatchJob> PlanBatchJobs(const BatchOptions& options) {
    const std::vector<std::string>& names = options.inputs;
    if (names.empty())
        throw UsageError("no input given");
    if (options.output && names.size() > 1)
        throw UsageError("'-o' names the report of a single input");
    if (options.plotName && names.size() > 1)
        throw UsageError("'--plot=FILE' names the plot of a single input");
    const auto listReadFromStandardInput = static_cast<std::ptrdiff_t>(options.filesFrom == StandardStream);
    if (std::count(names.begin(), names.end(), StandardStream) + listReadFromStandardInput > 1)
        throw UsageError("standard input ('-') can be read only once");
    FileOwners inputs(
        [&](std::size_t owner, const std::string& path) { return NormalPath(names[owner]) == path; });
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index].empty())
            throw UsageError("empty input name");
        if (names[index] != StandardStream)
            inputs.Add(names[index], index);
    }

    std::vector<BatchJob> jobs;
    jobs.reserve(names.size());
    FileOwners reports([&](std::size_t owner, const std::string& path) {
        const BatchJob& job = jobs[owner];
        return (!job.reportName.empty() && NormalPath(job.reportName) == path) ||
               (!job.plotName.empty() && NormalPath(job.plotName) == path);
    });
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string& input = names[index];
        BatchJob& job = jobs.emplace_back(BatchJob{input, ReportNameOf(options, input), ""});
        if (!job.reportName.empty()) {
            CheckReportName(job.reportName);
            if (const auto replaced = inputs.Find(job.reportName))
                throw UsageError("the report " + job.reportName + " would replace the input " +
                                 names[*replaced]);
            if (const auto earlier = reports.Find(job.reportName))
                throw UsageError("the inputs " + names[*earlier] + " and " + input +
                                 " would both write the report " + job.reportName);
            reports.Add(job.reportName, index);
        }
        job.plotName = PlotNameOf(options, job);
        if (!job.plotName.empty()) {
            if (const auto replaced = inputs.Find(job.plotName))
                throw UsageError("the plot " + job.plotName + " would replace the input " + names[*replaced]);
            if (const auto earlier = reports.Find(job.plotName))
                throw UsageError("the plot " + job.plotName + " of " + input +
                                 " would replace a report or plot of " + names[*earlier]);
            reports.Add(job.plotName, index);
        }
    }
    // The summary is created before the first input is read.
    if (options.summary && *options.summary != StandardStream) {
        if (const auto replaced = inputs.Find(*options.summary))
            throw UsageError("the summary " + *options.summary + " would replace the input " +
                             names[*replaced]);
        if (const auto owner = reports.Find(*options.summary))
            throw UsageError("the summary " + *options.summary + " would replace a report or plot of " +
                             names[*owner]);
    }
    return jobs;
}
