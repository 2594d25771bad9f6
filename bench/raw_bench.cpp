// A 256 MiB raw binary file (.rbf) from an image (.sof), generated in a child process whose peak
// memory wait4 reports, beside cp of the same payload. Aims: 1 GB/s or more, at most 64 MiB of
// peak memory.
#include <sys/resource.h>
#include <sys/wait.h>

#include "bench_process.h"
#include "generate_bench.h"

namespace
{
// Compares generating a raw file with a plain cp, each in a child process per iteration so that
// its peak memory can be read separately. The highest peak over the iterations is reported beside
// the throughput.
constexpr std::uint64_t PAYLOAD = 256ull << 20;

GENERATE_FIXTURE& fixture()
{
    static GENERATE_FIXTURE instance("bench_raw");
    return instance;
}

void generate_rbf_from_sof(benchmark::State& state)
{
    const std::string sof = fixture().input("in.sof", PAYLOAD, DEVDB_IMAGE_KIND_CONTAINER);
    auto root = fixture().setup(sof, fixture().output_file("RBF", "out"));
    long peak_kib = 0;
    for (auto _ : state)
    {
        // The child leaves through _exit, so the static fixture's destructor and exit handlers run
        // only in the parent.
        const pid_t child = fork();
        if (child == 0)
            _exit(ZYD_UTIL::generate(root.get()) ? 0 : 1);
        int status = 0;
        rusage usage{};
        // WIFEXITED must come before WEXITSTATUS, whose value means nothing for a child killed by
        // a signal.
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the generation failed");
        // Linux gives ru_maxrss in KiB, so 51,200 becomes 50 MiB in the counter.
        peak_kib = std::max(peak_kib, usage.ru_maxrss);
    }
    // The rate counts payload bytes, not the size of the container file.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(PAYLOAD));
    state.counters["peak_rss_MiB"] = static_cast<double>(peak_kib) / 1024.0;
}

void cp_payload(benchmark::State& state)
{
    const std::string sof = fixture().input("in.sof", PAYLOAD, DEVDB_IMAGE_KIND_CONTAINER);
    long peak_kib = 0;
    for (auto _ : state)
    {
        long child_kib = 0;
        if (!run_quietly({"cp", sof, fixture().path("copy.bin")}, &child_kib))
            state.SkipWithError("cp failed");
        peak_kib = std::max(peak_kib, child_kib);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(PAYLOAD));
    state.counters["peak_rss_MiB"] = static_cast<double>(peak_kib) / 1024.0;
}
} // namespace

BENCHMARK(generate_rbf_from_sof)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(cp_payload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
