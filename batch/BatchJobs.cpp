// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchJobs.h"

#include "base/TextCopy.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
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

// Files, each with the input it belongs to, found again under another spelling of the same
// path or, for a file that exists, under any name that reaches it (a link, another route).
class FileOwners {
public:
    void Add(const std::string& name, const std::string& owner) {
        byPath_.emplace(NormalPath(name), owner);
        if (const auto inode = Inode(name))
            byInode_.emplace(*inode, owner);
    }

    // The owner of the file that name reaches, or nullptr.
    const std::string* Find(const std::string& name) const {
        if (const auto found = byPath_.find(NormalPath(name)); found != byPath_.end())
            return &found->second;
        if (const auto inode = Inode(name)) {
            if (const auto found = byInode_.find(*inode); found != byInode_.end())
                return &found->second;
        }
        return nullptr;
    }

private:
    using InodeKey = std::pair<dev_t, ino_t>;

    static std::string NormalPath(const std::string& name) {
        std::error_code ignored;
        return fs::absolute(name, ignored).lexically_normal().string();
    }

    static std::optional<InodeKey> Inode(const std::string& name) {
        struct stat status {};
        if (::stat(name.c_str(), &status) != 0)
            return std::nullopt;
        return InodeKey{status.st_dev, status.st_ino};
    }

    std::map<std::string, std::string> byPath_;
    std::map<InodeKey, std::string> byInode_;
};

} // namespace

std::string DefaultReportName(std::string_view input) {
    fs::path name(input);
    name.replace_extension(IsTextExtension(name.extension()) ? ".report.txt" : ".txt");
    return name.string();
}

std::vector<BatchJob> PlanBatchJobs(const BatchOptions& options) {
    if (std::count(options.inputs.begin(), options.inputs.end(), StandardStream) > 1)
        throw UsageError("standard input ('-') can be read only once");
    FileOwners inputs;
    for (const std::string& input : options.inputs) {
        if (input.empty())
            throw UsageError("empty input name");
        if (input != StandardStream)
            inputs.Add(input, input);
    }

    std::vector<BatchJob> jobs;
    FileOwners reports;
    for (const std::string& input : options.inputs) {
        BatchJob job{input, ReportNameOf(options, input), ""};
        if (!job.reportName.empty()) {
            CheckReportName(job.reportName);
            if (const std::string* replaced = inputs.Find(job.reportName))
                throw UsageError("the report " + job.reportName + " would replace the input " + *replaced);
            if (const std::string* earlier = reports.Find(job.reportName))
                throw UsageError("the inputs " + *earlier + " and " + input +
                                 " would both write the report " + job.reportName);
            reports.Add(job.reportName, input);
        }
        job.plotName = PlotNameOf(options, job);
        if (!job.plotName.empty()) {
            if (const std::string* replaced = inputs.Find(job.plotName))
                throw UsageError("the plot " + job.plotName + " would replace the input " + *replaced);
            if (const std::string* earlier = reports.Find(job.plotName))
                throw UsageError("the plot " + job.plotName + " of " + input +
                                 " would replace a report or plot of " + *earlier);
            reports.Add(job.plotName, input);
        }
        jobs.push_back(std::move(job));
    }
    // The summary is created before the first input is read.
    if (options.summary && *options.summary != StandardStream) {
        if (const std::string* replaced = inputs.Find(*options.summary))
            throw UsageError("the summary " + *options.summary + " would replace the input " + *replaced);
        if (const std::string* owner = reports.Find(*options.summary))
            throw UsageError("the summary " + *options.summary + " would replace a report or plot of " +
                             *owner);
    }
    return jobs;
}
