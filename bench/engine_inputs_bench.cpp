// The engine's input checks on small and large images: the prechecks read headers only, so a
// 256 MiB image should cost what a 1 KiB one does. The integrity check must read the whole file;
// it runs beside sha256sum of the same file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "devdb_image.h"
#include "pgm_device.h"
#include "zyd_file_assistant.h"
#include "zyd_util.h"

extern char** environ;

namespace
{
constexpr std::uint64_t SMALL = 1024;
constexpr std::uint64_t LARGE = 256ull << 20;

// The fixture images, written once per process into a folder removed at exit.
class IMAGES
{
public:
    IMAGES() : m_dir(std::filesystem::temp_directory_path() / ("bench_engine_inputs_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_dir);
    }
    ~IMAGES()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // An image of the remote-update device with a generated payload of that size.
    std::string get(const std::string& extension, std::uint64_t payload_size)
    {
        const std::string path = (m_dir / (std::to_string(payload_size) + extension)).string();
        if (std::filesystem::exists(path))
            return path;
        DEVDB_IMAGE_CONTENT content;
        content.kind = extension == ".rbf" ? DEVDB_IMAGE_KIND_RAW_BITSTREAM : DEVDB_IMAGE_KIND_CONTAINER;
        content.device_name = "ZK1SG280LN2";
        content.device_number = 3003;
        content.prog_mode = 13;
        content.payload_size = payload_size;
        std::string reason;
        if (!DEVDB_IMAGE::write(path, content, reason))
            std::fprintf(stderr, "%s\n", reason.c_str());
        return path;
    }

private:
    std::filesystem::path m_dir;
};

IMAGES& images()
{
    static IMAGES instance;
    return instance;
}

const char* const EXTENSIONS[] = {".sof", ".pof", ".rbf"};

void precheck_input_file(benchmark::State& state)
{
    const FIO_PATH path(images().get(EXTENSIONS[state.range(0)], state.range(1)));
    for (auto _ : state)
    {
        const PGM_DEVICE* device = nullptr;
        std::string name, error;
        benchmark::DoNotOptimize(ZYD_UTIL::precheck_input_file(path, &device, name, error, true));
    }
}

// A setup whose bitstream b0 names the image, and, for the assignment check, two SRAM object
// files assigned in Active Serial x4 on the remote-update device with a factory image.
std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> setup(const std::string& image, const std::string& second_image)
{
    auto root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
    const std::string images[] = {image, second_image};
    for (int i = 0; i < 2; ++i)
    {
        const std::string id = "b" + std::to_string(i);
        ZYD_FILE_ASSISTANT::set(root.get(), ZYD_CMD_OPT_BITSTREAM,
                                {{ZYD_CMD_PARAM_BITSTREAM_ID, id}, {ZYD_CMD_PARAM_BITSTREAM_PATH, images[i]}});
        ZYD_FILE_ASSISTANT::set(root.get(), ZYD_CMD_OPT_ASSIGNMENT,
                                {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, "P" + id}, {ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, id}});
    }
    ZYD_FILE_ASSISTANT::set(root.get(), ZYD_CMD_OPT_SETTINGS,
                            {{ZYD_CMD_PARAM_SETTINGS_MODE, std::to_string(PGM_COMMON_XML_ENUM_ASX4)}});
    ZYD_FILE_ASSISTANT::set(root.get(), ZYD_CMD_OPT_FLASH_DEVICE,
                            {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "f1"}, {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, "FACTORY_IMAGE"}});
    return root;
}

void check_bitstream(benchmark::State& state)
{
    const std::string image = images().get(EXTENSIONS[state.range(0)], state.range(1));
    const auto root = setup(image, image);
    PGM_COMMON_XML_ZYD_BITSTREAM_ID id(PGM_COMMON_XML_ENUM_BITSTREAM_ID);
    id.value = "b0";
    const std::vector<FIO_FILE_TYPE> accepted = {FIO_SOF_FILE, FIO_POF_FILE, FIO_RBF_FILE};
    for (auto _ : state)
    {
        std::string error;
        bool flag = false;
        if (!ZYD_UTIL::check_bitstream(root.get(), &id, accepted, error, flag))
            state.SkipWithError(error.c_str());
    }
}

void get_family(benchmark::State& state)
{
    const std::string image = images().get(EXTENSIONS[state.range(0)], state.range(1));
    const auto root = setup(image, image);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZYD_UTIL::get_family(root.get()));
}

void check_assignment_bitstream_settings(benchmark::State& state)
{
    const std::string image = images().get(".sof", state.range(1));
    const auto root = setup(image, image);
    for (auto _ : state)
    {
        std::string error;
        bool flag = false;
        if (!ZYD_UTIL::check_assignment_bitstream_settings(root.get(), error, flag))
            state.SkipWithError(error.c_str());
    }
}

// The process's peak resident size: flat when the file is streamed, not held.
double peak_rss_mib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void check_integrity(benchmark::State& state)
{
    const FIO_PATH path(images().get(".rbf", LARGE));
    for (auto _ : state)
        if (!ZYD_UTIL::check_integrity(path))
            state.SkipWithError("the integrity check failed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LARGE));
    state.counters["peak_rss_MiB"] = peak_rss_mib();
}

// The tool a user would pick to verify a digest, on the same file, as a child process. (Its
// memory is not measured here: a spawned child's peak size counts the parent's pages.)
void sha256sum(benchmark::State& state)
{
    std::string program = "sha256sum", file = images().get(".rbf", LARGE);
    char* argv[] = {program.data(), file.data(), nullptr};
    for (auto _ : state)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("sha256sum failed");
        posix_spawn_file_actions_destroy(&actions);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LARGE));
}

void image_sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"kind", "payload"});
    for (int kind = 0; kind < 3; ++kind)
        for (std::int64_t size : {SMALL, LARGE})
            benchmark->Args({kind, size});
    benchmark->Unit(benchmark::kMicrosecond);
}
} // namespace

BENCHMARK(precheck_input_file)->Apply(image_sizes);
BENCHMARK(check_bitstream)->Apply(image_sizes);
BENCHMARK(get_family)->Apply(image_sizes);
BENCHMARK(check_assignment_bitstream_settings)->ArgNames({"kind", "payload"})->Args({0, SMALL})->Args({0, LARGE})->Unit(benchmark::kMicrosecond);
BENCHMARK(check_integrity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(sha256sum)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
