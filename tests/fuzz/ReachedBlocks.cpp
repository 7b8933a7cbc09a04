#include "tests/fuzz/ReachedBlocks.h"

#include <link.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

// The compiler's block counters and the table of their addresses, in the same order. The fuzzer clears the counters
// before each input, so they have to be gathered after each.
extern "C" {
extern uint8_t __start___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
extern uint8_t __stop___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
extern const uintptr_t __start___sancov_pcs[] __attribute__((weak, visibility("hidden")));
extern const uintptr_t __stop___sancov_pcs[] __attribute__((weak, visibility("hidden")));
}

namespace Drovik::Testing::ReachedBlocks {
namespace {

struct Tally {
    const char* File = std::getenv("FUZZ_REACHED");
    std::span<const uint8_t> Counters{__start___sancov_cntrs, __stop___sancov_cntrs};
    std::vector<uint8_t> Reached = std::vector<uint8_t>(File ? Counters.size() : 0);
};

Tally& Blocks() {
    static Tally tally;
    return tally;
}

uintptr_t LoadBias() {
    uintptr_t bias = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* result) {
            *static_cast<uintptr_t*>(result) = info->dlpi_addr;
            return 1; // the program comes first
        },
        &bias);
    return bias;
}

/// Each entry of the address table is a block's address and its flags.
void Write() {
    const Tally& tally = Blocks();
    if (static_cast<size_t>(__stop___sancov_pcs - __start___sancov_pcs) != 2 * tally.Reached.size())
        return (void)std::fprintf(stderr, "The block counters and their addresses differ in number\n");
    FILE* file = std::fopen(tally.File, "w");
    if (!file)
        return std::perror(tally.File);
    const uintptr_t bias = LoadBias();
    for (size_t block = 0; block < tally.Reached.size(); ++block)
        std::fprintf(file, "%zx %d\n", __start___sancov_pcs[2 * block] - bias, tally.Reached[block] != 0);
    std::fclose(file);
}

} // namespace

void Record() {
    static const bool enabled = Blocks().File && std::atexit(Write) == 0;
    if (!enabled)
        return;
    Tally& tally = Blocks();
    for (size_t block = 0; block < tally.Reached.size(); ++block)
        tally.Reached[block] |= tally.Counters[block];
}

} // namespace Drovik::Testing::ReachedBlocks
