// The extent of a hexadecimal raw file (every record read and checked) beside objcopy turning the
// same file into binary, for files written by objcopy holding 1 MiB and 64 MiB of data. The
// reader streams the file, so its memory should not grow with the data.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench_process.h"
#include "zyd_util.h"

namespace
{
// The fixture files, written once per process into a folder removed at exit.
class FIXTURE
{
public:
    FIXTURE() : m_dir(std::filesystem::temp_directory_path() / ("bench_hex_reader_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_dir);
    }
    ~FIXTURE()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // A hexadecimal file of that much data at 0x10000000 (linear address records), by objcopy.
    const std::string& hex_file(std::int64_t data_size)
    {
        auto found = m_files.find(data_size);
        if (found != m_files.end())
            return found->second;
        const std::string binary = path("data.bin"), hex = path(std::to_string(data_size) + ".hex");
        {
            std::ofstream out(binary, std::ios::binary);
            std::string block(1 << 20, '\0');
            for (std::int64_t written = 0; written < data_size; written += static_cast<std::int64_t>(block.size()))
            {
                for (std::size_t i = 0; i < block.size(); ++i)
                    block[i] = static_cast<char>((written + static_cast<std::int64_t>(i)) * 131 % 251);
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
            }
        }
        if (!run_quietly({"objcopy", "-I", "binary", "-O", "ihex", "--change-addresses", "0x10000000", binary, hex}))
            std::fprintf(stderr, "objcopy could not write %s\n", hex.c_str());
        std::filesystem::remove(binary);
        return m_files.emplace(data_size, hex).first->second;
    }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

private:
    std::filesystem::path m_dir;
    std::map<std::int64_t, std::string> m_files;
};

FIXTURE& fixture()
{
    static FIXTURE instance;
    return instance;
}

double peak_rss_mib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void hex_get_start_address(benchmark::State& state)
{
    const std::string& file = fixture().hex_file(state.range(0));
    PGM_COMMON_XML_ZYD_RAW_FILE_ID reference(PGM_COMMON_XML_ENUM_RAW_FILE_ID);
    const double rss_before = peak_rss_mib();
    for (auto _ : state)
    {
        unsigned start = 0, end = 0;
        if (!ZYD_UTIL::hex_get_start_address(&reference, file, start, end) || start != 0x10000000u ||
            end != 0x10000000u + state.range(0) - 1)
            state.SkipWithError("the extent was not read");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
    state.counters["data_MiB"] = static_cast<double>(state.range(0)) / (1 << 20);
    state.counters["peak_rss_MiB"] = peak_rss_mib();
    state.counters["rss_growth_MiB"] = peak_rss_mib() - rss_before;
}

void objcopy_i32hex_to_binary(benchmark::State& state)
{
    const std::string& file = fixture().hex_file(state.range(0));
    const std::string out = fixture().path("out.bin");
    for (auto _ : state)
        if (!run_quietly({"objcopy", "-I", "ihex", "-O", "binary", file, out}))
            state.SkipWithError("objcopy failed");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
    state.counters["data_MiB"] = static_cast<double>(state.range(0)) / (1 << 20);
}
} // namespace

// The small file first, so the peak memory after the large one shows any growth.
BENCHMARK(hex_get_start_address)->ArgName("data")->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(objcopy_i32hex_to_binary)->ArgName("data")->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
