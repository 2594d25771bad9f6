// The whole-setup check on a setup of many fixed-address partitions, beside the reading of the
// same setup file (its schema check and parse) and beside xmllint's schema check of it. The
// check should cost a small part of the reading and grow in step with the partitions.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench_process.h"
#include "devdb_image.h"
#include "generate_bench.h"
#include "pgm_common_xml.h"
#include "zyd_util.h"

namespace
{
constexpr int IMAGES = 4;    // SRAM object files: a factory image and three more pages
constexpr int RAW_FILES = 4; // raw binary and hexadecimal files, shared by the partitions

// The fixture files, written once per process into a folder removed at exit.
class FIXTURE
{
public:
    // The process id in the folder name keeps two runs at the same time from writing into, or
    // removing, each other's files.
    FIXTURE() : m_dir(std::filesystem::temp_directory_path() / ("bench_engine_validation_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_dir);
        // These names and the count must match what setup_text() writes, since the setup refers to
        // image0.sof to image3.sof by path.
        for (int i = 0; i < IMAGES; ++i)
            write_remote_update_image(path("image" + std::to_string(i) + ".sof"), 4096);
        // Even files are 4096 bytes of 'r'. Odd ones are Intel HEX: one record of the bytes 01 02
        // 03 04 at address 0, then the end record. The checksum F2 brings the sum of the record's
        // bytes to 0x100: 04 + 01 + 02 + 03 + 04 = 0x0E, and 0x0E + 0xF2 = 0x100.
        for (int i = 0; i < RAW_FILES; ++i)
            std::ofstream(path(raw_file_name(i)), std::ios::binary) << (i % 2 == 0 ? std::string(4096, 'r') : ":0400000001020304F2\n:00000001FF\n");
    }
    ~FIXTURE()
    {
        // The overload that takes an error code reports a failed removal there instead of throwing
        // out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // The setup file of that many user partitions, written on first use.
    const std::string& setup_file(int partitions)
    {
        auto found = m_setups.find(partitions);
        if (found == m_setups.end())
        {
            const std::string file = path("setup" + std::to_string(partitions) + ".zyd");
            // The temporary stream closes at the end of this statement, so the file is complete
            // before a benchmark reads it.
            std::ofstream(file, std::ios::binary) << setup_text(partitions);
            found = m_setups.emplace(partitions, file).first;
        }
        // The reference stays valid when later counts are added, because a std::map does not move
        // its elements.
        return found->second;
    }

private:
    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    // Parity picks the extension here, the content in the constructor and the type attribute in
    // setup_text(); the three must change together.
    static std::string raw_file_name(int i) { return "data" + std::to_string(i) + (i % 2 == 0 ? ".rbf" : ".hex"); }

    // Active Serial x4 on the remote-update device: four images on pages 0 to 3, then the user
    // partitions, 4 KiB each, every one assigned one of the shared raw files.
    std::string setup_text(int partitions) const
    {
        // One pass over the partitions fills two sections that stand apart in the file, so each
        // section gathers in its own string and they are joined at the end.
        std::string raw_files, assignments, bitstreams, partition_list;
        char line[256];
        for (int i = 0; i < RAW_FILES; ++i)
        {
            std::snprintf(line, sizeof line, "<raw_file id=\"r%d\" type=\"%s\">%s</raw_file>\n", i, i % 2 == 0 ? "RBF" : "HEX",
                          path(raw_file_name(i)).c_str());
            raw_files += line;
        }
        for (int i = 0; i < IMAGES; ++i)
        {
            const std::string name = i == 0 ? "FACTORY_IMAGE" : "IMAGE" + std::to_string(i);
            std::snprintf(line, sizeof line, "<bitstream id=\"b%d\"><path>%s</path></bitstream>\n", i,
                          path("image" + std::to_string(i) + ".sof").c_str());
            bitstreams += line;
            std::snprintf(line, sizeof line, "<assignment partition_id=\"%s\" page=\"%d\"><bitstream_id>b%d</bitstream_id></assignment>\n",
                          name.c_str(), i, i);
            assignments += line;
            // Image i takes the 1 MiB from (i + 1) MiB: image 0 spans 0x00100000 to 0x001FFFFF and
            // image 3 ends at 0x004FFFFF, below the user partitions that start at 0x01000000.
            std::snprintf(line, sizeof line, "<partition id=\"%s\" s_addr=\"0x%08X\" e_addr=\"0x%08X\"/>\n", name.c_str(),
                          0x100000u * (i + 1), 0x100000u * (i + 2) - 1);
            partition_list += line;
        }
        for (int i = 0; i < partitions; ++i)
        {
            // The partitions lie back to back without overlap: p0 spans 0x01000000 to 0x01000FFF,
            // p1 starts at 0x01001000, and with 32000 of them the last ends at 0x08CFFFFF.
            std::snprintf(line, sizeof line, "<partition id=\"p%d\" s_addr=\"0x%08X\" e_addr=\"0x%08X\"/>\n", i, 0x1000000u + 0x1000u * i,
                          0x1000000u + 0x1000u * i + 0xFFF);
            partition_list += line;
            // The raw files are taken in turn, so p5 gets r1, a hexadecimal file.
            std::snprintf(line, sizeof line, "<assignment partition_id=\"p%d\"><raw_file_id>r%d</raw_file_id></assignment>\n", i,
                          i % RAW_FILES);
            assignments += line;
        }
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">\n<settings mode=\"ASX4\"/>\n<raw_files>\n" + raw_files +
               "</raw_files>\n<assignments>\n" + assignments + "</assignments>\n<bitstreams>\n" + bitstreams +
               "</bitstreams>\n<flash_devices>\n<flash_loader>ZK1SG280LN2</flash_loader>\n<flash_device type=\"CFGQ512\" id=\"fd\">\n" +
               partition_list +
               "</flash_device>\n</flash_devices>\n<output_files>\n<output_file type=\"JIC\" name=\"out\" directory=\"" + m_dir.string() +
               "\"><flash_device_id>fd</flash_device_id></output_file>\n</output_files>\n</zyd>\n";
    }

    std::filesystem::path m_dir;
    std::map<int, std::string> m_setups;
};

FIXTURE& fixture()
{
    // Built on the first call and destroyed at normal exit, which is when the folder goes away.
    static FIXTURE instance;
    return instance;
}

// Checks the file against the schema, then parses it into a model that the caller owns. A failed
// schema check marks the benchmark as skipped, but the parse still runs.
std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> read_setup(const std::string& file, benchmark::State& state)
{
    std::string error, warning;
    if (!PGM_COMMON_XML::check_xsd(file, ZYD_SCHEMA, error, warning))
        state.SkipWithError(error.c_str());
    return std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD>(
        static_cast<PGM_COMMON_XML_ZYD_ZYD*>(PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, file, "", false, "", "", "")));
}

void file_size(benchmark::State& state, const std::string& file)
{
    state.counters["file_KiB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
}

void parse_and_schema_check(benchmark::State& state)
{
    const std::string& file = fixture().setup_file(static_cast<int>(state.range(0)));
    // The model is freed within the same statement, so its destruction counts in the time too.
    for (auto _ : state)
        benchmark::DoNotOptimize(read_setup(file, state));
    file_size(state, file);
}

void check(benchmark::State& state)
{
    const std::string& file = fixture().setup_file(static_cast<int>(state.range(0)));
    // The model is read once, outside the timed loop, and every iteration checks this same model.
    const auto root = read_setup(file, state);
    for (auto _ : state)
    {
        bool may_save = false, may_generate = false, error_text_flag = false;
        std::string error;
        if (!ZYD_UTIL::check(root.get(), may_save, may_generate, error, error_text_flag, true))
            state.SkipWithError(error.c_str());
    }
    file_size(state, file);
}

void xmllint_schema_check(benchmark::State& state)
{
    const std::string& file = fixture().setup_file(static_cast<int>(state.range(0)));
    // The time includes starting the child process. It uses the same schema as read_setup(), so
    // both judge the file by the same rules.
    for (auto _ : state)
        if (!run_quietly({"xmllint", "--noout", "--nonet", "--schema", ZYD_SCHEMA, file}))
            state.SkipWithError("xmllint refused the setup file");
    file_size(state, file);
}
} // namespace

// The second count is twice the first, so a time that grows in step with the partitions about
// doubles between the two rows.
BENCHMARK(parse_and_schema_check)->ArgName("partitions")->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(check)->ArgName("partitions")->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall-clock time matters most here: the work happens in a child process, whose processor time is
// not counted in the benchmark's own.
BENCHMARK(xmllint_schema_check)->ArgName("partitions")->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
