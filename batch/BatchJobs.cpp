// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchJobs.h"

#include "base/FileIdentity.h"
#include "base/FileNames.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>

namespace viscofit::batch {

using namespace viscofit::base;
using namespace viscofit::report;

namespace fs = std::filesystem;

namespace {

bool IsTextExtension(std::string_view extension) {
    return extension.size() == 4 &&
           std::equal(extension.begin(), extension.end(), ".txt",
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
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
    return NameOf(PathOf(beside).replace_extension(".svg"));
}

// How a file is known again: its path made absolute and normal, and its identity when it exists.
struct FileKey {
    std::string path;
    std::optional<FileIdentity> identity;
};

// Normal absolute paths of names, relative ones taken from the current folder, read once for
// all of them.
class NormalPaths {
public:
    NormalPaths() {
        std::error_code ignored;
        folder_ = fs::current_path(ignored);
    }

    std::string Of(const std::string& name) const {
        return NameOf((folder_ / PathOf(name)).lexically_normal());
    }

private:
    fs::path folder_;
};

FileKey KeyOf(const NormalPaths& paths, const std::string& name) {
    return FileKey{paths.Of(name), IdentityOf(name)};
}

// Files, each with the index of the input it belongs to, found again under another spelling of
// the same path or, for a file that exists, under any name that reaches it (a link, another
// route). Paths are held as hashes so that a long list of inputs takes little memory; a hash
// that matches is confirmed by asking whether the owner's file has that path.
class FileOwners {
public:
    using OwnsPath = std::function<bool(std::size_t owner, const std::string& normalPath)>;

    explicit FileOwners(OwnsPath ownsPath) : ownsPath_(std::move(ownsPath)) {}

    void Add(const FileKey& key, std::size_t owner) {
        if (!FindPath(key.path))
            byPath_.emplace(std::hash<std::string>{}(key.path), static_cast<std::uint32_t>(owner));
        if (key.identity)
            AddIdentity(*key.identity, owner);
    }

    void AddIdentity(const FileIdentity& identity, std::size_t owner) {
        byIdentity_.emplace(identity, static_cast<std::uint32_t>(owner));
    }

    // The owner of the file that key stands for.
    std::optional<std::size_t> Find(const FileKey& key) const {
        if (const auto owner = FindPath(key.path))
            return owner;
        if (key.identity) {
            if (const auto found = byIdentity_.find(*key.identity); found != byIdentity_.end())
                return found->second;
        }
        return std::nullopt;
    }

private:
    struct IdentityHash {
        std::size_t operator()(const FileIdentity& key) const {
            return static_cast<std::size_t>(key.volume * 0x9E3779B97F4A7C15u ^ key.file);
        }
    };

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
    std::unordered_map<FileIdentity, std::uint32_t, IdentityHash> byIdentity_;
};

// The files this run reads: the inputs and, after them, the list of inputs when it is a file.
struct ReadFiles {
    const std::vector<std::string>& inputs;
    std::optional<std::string> list;

    std::size_t Count() const { return inputs.size() + (list ? 1 : 0); }
    const std::string& Name(std::size_t index) const { return index < inputs.size() ? inputs[index] : *list; }
    std::string Describe(std::size_t index) const {
        return (index < inputs.size() ? "the input " : "the list of inputs ") + Name(index);
    }
};

// The files the run reads, known by their paths and, once a file the run writes is found to
// exist, by their identities too: only an existing file can be an input under another name, so
// a run that writes new files looks no input up.
class InputOwners {
public:
    InputOwners(const ReadFiles& read, const NormalPaths& paths)
        : read_(read), owners_([&read, &paths](std::size_t owner, const std::string& path) {
              return paths.Of(read.Name(owner)) == path;
          }) {
        for (std::size_t index = 0; index < read.Count(); ++index) {
            if (read.Name(index).empty())
                throw UsageError("empty input name");
            if (read.Name(index) != StandardStream)
                owners_.Add(FileKey{paths.Of(read.Name(index)), std::nullopt}, index);
        }
    }

    std::optional<std::size_t> Find(const FileKey& written) {
        if (written.identity && !std::exchange(identitiesKnown_, true)) {
            for (std::size_t index = 0; index < read_.Count(); ++index) {
                if (read_.Name(index) == StandardStream)
                    continue;
                if (const auto identity = IdentityOf(read_.Name(index)))
                    owners_.AddIdentity(*identity, index);
            }
        }
        return owners_.Find(written);
    }

private:
    const ReadFiles& read_;
    FileOwners owners_;
    bool identitiesKnown_ = false;
};

// Refuses a file that this run writes, described as `file` in the message, when it is a file
// the run reads or a report or plot of an earlier input; `earlierMessage` words the latter for
// that input.
void CheckFreeToWrite(const FileKey& key, const std::string& file, const ReadFiles& read, InputOwners& inputs,
                      const FileOwners& written,
                      const std::function<std::string(const std::string& earlier)>& earlierMessage) {
    if (const auto replaced = inputs.Find(key))
        throw UsageError(file + " would replace " + read.Describe(*replaced));
    if (const auto earlier = written.Find(key))
        throw UsageError(earlierMessage(read.Name(*earlier)));
}

} // namespace

std::string DefaultReportName(std::string_view input) {
    fs::path name = PathOf(input);
    name.replace_extension(IsTextExtension(NameOf(name.extension())) ? ".report.txt" : ".txt");
    return NameOf(name);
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
    const NormalPaths paths;
    ReadFiles read{names, std::nullopt};
    if (options.filesFrom && *options.filesFrom != StandardStream)
        read.list = *options.filesFrom;
    InputOwners inputs(read, paths);

    std::vector<BatchJob> jobs;
    jobs.reserve(names.size());
    FileOwners reports([&](std::size_t owner, const std::string& path) {
        const BatchJob& job = jobs[owner];
        return (!job.reportName.empty() && paths.Of(job.reportName) == path) ||
               (!job.plotName.empty() && paths.Of(job.plotName) == path);
    });
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string& input = names[index];
        BatchJob& job = jobs.emplace_back(BatchJob{input, ReportNameOf(options, input), ""});
        if (!job.reportName.empty()) {
            const FileKey report = KeyOf(paths, job.reportName);
            CheckFreeToWrite(report, "the report " + job.reportName, read, inputs, reports,
                             [&](const std::string& earlier) {
                                 return "the inputs " + earlier + " and " + input +
                                        " would both write the report " + job.reportName;
                             });
            reports.Add(report, index);
        }
        job.plotName = PlotNameOf(options, job);
        if (!job.plotName.empty()) {
            const FileKey plot = KeyOf(paths, job.plotName);
            CheckFreeToWrite(plot, "the plot " + job.plotName, read, inputs, reports,
                             [&](const std::string& earlier) {
                                 return "the plot " + job.plotName + " of " + input +
                                        " would replace a report or plot of " + earlier;
                             });
            reports.Add(plot, index);
        }
    }
    // The summary is created before the first input is read.
    if (options.summary && *options.summary != StandardStream) {
        const std::string summary = "the summary " + *options.summary;
        CheckFreeToWrite(KeyOf(paths, *options.summary), summary, read, inputs, reports,
                         [&](const std::string& earlier) {
                             return summary + " would replace a report or plot of " + earlier;
                         });
    }
    return jobs;
}

} // namespace viscofit::batch
