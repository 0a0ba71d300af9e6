#pragma once

#include <QByteArrayView>
#include <span>
#include <string_view>

// The fuzz targets' entry points, shared by the libFuzzer programs and the corpus replay test. Each
// feeds one input to the program's own parser of outside data and traps (through check) where a
// result breaks what the parser promises, so a finding fails both the fuzzer and the replay.
namespace fuzz {

struct Target {
    const char* name; // also the folder of its corpus and the name of its program (fuzz_<name>)
    void (*run)(QByteArrayView input);
};

std::span<const Target> targets();
const Target* target(std::string_view name);

} // namespace fuzz
