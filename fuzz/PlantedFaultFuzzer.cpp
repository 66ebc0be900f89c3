// SPDX-License-Identifier: GPL-3.0-or-later
// A target that fails on purpose, for the test of scripts/fuzz.sh: every input reads one byte
// past a heap block, and the sanitizer's report has to name this file and line. The fuzz script
// runs it only when asked by name.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Not inlined, so that the report shows a frame of its own.
[[gnu::noinline]] char ReadOnePastTheEnd(std::size_t size) {
    const auto block = std::make_unique<char[]>(size + 1);
    const volatile char* bytes = block.get();
    return bytes[size + 1];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t size) {
    ReadOnePastTheEnd(size);
    return 0;
}
