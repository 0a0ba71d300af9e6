// One libFuzzer program per target; PLINVAR_FUZZ_TARGET names which.
#include "tests/fuzz/FuzzEntries.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Looked up on the first input and kept for the process; an unknown name aborts at once
    // instead of running inputs that reach no parser.
    static const fuzz::Target* const entry = fuzz::target(PLINVAR_FUZZ_TARGET);
    if (!entry) {
        std::fputs("no fuzz target named " PLINVAR_FUZZ_TARGET "\n", stderr);
        std::abort();
    }
    entry->run(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
