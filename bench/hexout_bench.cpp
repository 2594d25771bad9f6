// A 64 MiB hexadecimal output (.hexout) from a raw bitstream, beside objcopy writing I32HEX records
// of the same bytes. Aim: at most half objcopy's time.
#include "bench_process.h"
#include "generate_bench.h"

namespace
{
// Times one in-process generation against an objcopy child process on the same 64 MiB input. Both
// benchmarks share one lazily built fixture and prepare their input before the timed loop.
constexpr std::uint64_t PAYLOAD = 64ull << 20;

// Built on the first call, so registering the benchmarks creates nothing.
GENERATE_FIXTURE& fixture()
{
    static GENERATE_FIXTURE instance("bench_hexout");
    return instance;
}

void set_rate(benchmark::State& state, const std::string& file)
{
    // Counts input bytes, not the longer hexadecimal text, so both rates compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(file)));
}

void generate_hexout(benchmark::State& state)
{
    const std::string raw = fixture().input("in.rbf", PAYLOAD, DEVDB_IMAGE_KIND_RAW_BITSTREAM);
    auto root = fixture().setup(raw, fixture().output_file("HEX", "out"));
    for (auto _ : state)
        if (!ZYD_UTIL::generate(root.get()))
            state.SkipWithError("the generation failed");
    set_rate(state, raw);
}

void objcopy_i32hex(benchmark::State& state)
{
    const std::string raw = fixture().input("in.rbf", PAYLOAD, DEVDB_IMAGE_KIND_RAW_BITSTREAM);
    for (auto _ : state)
        if (!run_quietly({"objcopy", "-I", "binary", "-O", "ihex", raw, fixture().path("objcopy.hex")}))
            state.SkipWithError("objcopy failed");
    set_rate(state, raw);
}
} // namespace

BENCHMARK(generate_hexout)->Unit(benchmark::kMillisecond)->UseRealTime();
// Real time is needed because objcopy works in a child, whose CPU time this process's clock
// misses.
BENCHMARK(objcopy_i32hex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
