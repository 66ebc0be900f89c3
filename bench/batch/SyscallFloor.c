// SPDX-License-Identifier: GPL-3.0-or-later
// The floor under viscofit-batch -j 1: for each data file of a NUL-separated list, only the
// system calls a fresh report needs. It opens and reads the data file to its end, creates a
// temporary file beside it, writes a report of the size viscofit-batch writes for as many rows,
// closes it and renames it to NAME.txt. Nothing is parsed or fitted.
// Usage: syscall_floor LIST

#define _POSIX_C_SOURCE 200809L

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum {
    ListBytes = 1 << 24,
    DataBytes = 1 << 16,
    // A report: heading and coefficients, then one line for each measurement.
    ReportFixedBytes = 410,
    ReportRowBytes = 72,
};

static char list[ListBytes];
static char data[DataBytes];
static char report[ReportFixedBytes + ReportRowBytes * 4096];

static int Fail(const char* what, const char* name) {
    fprintf(stderr, "syscall_floor: %s %s: %s\n", what, name, strerror(errno));
    return 1;
}

static int WriteReport(const char* input, size_t rows, unsigned serial) {
    char temporary[64];
    char target[4096];
    const char* slash = strrchr(input, '/');
    const char* dot = strrchr(slash ? slash : input, '.');
    const size_t stem = dot ? (size_t)(dot - input) : strlen(input);
    if (stem + 5 > sizeof target)
        return Fail("too long a name", input);
    memcpy(target, input, stem);
    memcpy(target + stem, ".txt", 5);
    // viscofit-batch makes its temporary file in the report's folder; the lists here name
    // files of the current folder.
    snprintf(temporary, sizeof temporary, ".floor-%u.tmp", serial);
    const int out = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0)
        return Fail("cannot create", temporary);
    const size_t bytes = ReportFixedBytes + ReportRowBytes * (rows < 4096 ? rows : 4096);
    const ssize_t written = write(out, report, bytes);
    if (close(out) != 0 || written != (ssize_t)bytes)
        return Fail("cannot write", temporary);
    if (rename(temporary, target) != 0)
        return Fail("cannot rename to", target);
    return 0;
}

static int OneFile(const char* name, unsigned serial) {
    const int in = open(name, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return Fail("cannot open", name);
    size_t lines = 0;
    ssize_t got;
    while ((got = read(in, data, sizeof data)) > 0) {
        for (const char* at = data; (at = memchr(at, '\n', (size_t)(data + got - at))) != NULL; ++at)
            ++lines;
    }
    close(in);
    if (got < 0)
        return Fail("cannot read", name);
    // The first line names the columns.
    return WriteReport(name, lines > 0 ? lines - 1 : 0, serial);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: syscall_floor LIST\n", stderr);
        return 2;
    }
    const int in = open(argv[1], O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return Fail("cannot open", argv[1]);
    size_t size = 0;
    ssize_t got;
    while (size < sizeof list - 1 && (got = read(in, list + size, sizeof list - 1 - size)) > 0)
        size += (size_t)got;
    close(in);
    memset(report, ' ', sizeof report);
    unsigned serial = 0;
    for (size_t at = 0; at < size; at += strlen(list + at) + 1) {
        if (list[at] != '\0' && OneFile(list + at, ++serial) != 0)
            return 1;
    }
    return 0;
}
