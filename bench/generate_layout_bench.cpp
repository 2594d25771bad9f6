// Generation of a JTAG indirect configuration file (.jic), alone and with its memory map (.map),
// from a flash layout of 15,000, 30,000 and 60,000 user partitions on one 4 GiB flash device:
// partitions with fixed addresses, or "auto" ones that the writer places. Aim: twice the
// partitions in at most 2.2 times the time.
#include <cstdio>
#include <map>
#include <tuple>

#include "generate_bench.h"

namespace
{
// Active Serial x4 on the remote-update device: the boot-information area, the factory image at
// 1 MiB, then the user partitions of 4 KiB, unassigned: fixed ones on every 64 KiB boundary from
// 2 MiB on, or "auto" ones of that size.
std::string setup_text(const std::string& image, const std::string& folder, int partitions, bool automatic,
                       bool map)
{
    std::string list;
    list.reserve(static_cast<std::size_t>(partitions) * 64);
    char line[160];
    for (int i = 0; i < partitions; ++i)
    {
        const unsigned start = 0x200000u + 0x10000u * static_cast<unsigned>(i);
        if (automatic)
            std::snprintf(line, sizeof line, "<partition id=\"p%d\" s_addr=\"auto\" e_addr=\"auto\" size=\"4096\"/>\n", i);
        else
            std::snprintf(line, sizeof line, "<partition id=\"p%d\" s_addr=\"0x%08X\" e_addr=\"0x%08X\"/>\n", i, start,
                          start + 0xFFF);
        list += line;
    }
    return "<zyd version=\"1\">\n<settings mode=\"ASX4\"/>\n"
           "<assignments><assignment partition_id=\"FACTORY_IMAGE\" page=\"0\"><bitstream_id>b0</bitstream_id>"
           "</assignment></assignments>\n"
           "<bitstreams><bitstream id=\"b0\"><path>" +
           image +
           "</path></bitstream></bitstreams>\n"
           "<flash_devices>\n<flash_loader>ZK1SG280LN2</flash_loader>\n<flash_device type=\"VQF32G\" id=\"fd\">\n"
           "<partition id=\"FACTORY_IMAGE\" s_addr=\"0x00100000\" e_addr=\"0x001FFFFF\"/>\n" +
           list +
           "</flash_device>\n</flash_devices>\n<output_files>\n<output_file type=\"JIC\" name=\"out\" directory=\"" +
           folder + "\">" + (map ? "<secondary_file type=\"MAP\" name=\"out\"/>" : "") +
           "<flash_device_id>fd</flash_device_id></output_file>\n</output_files>\n</zyd>\n";
}

class LAYOUT_FIXTURE : public GENERATE_FIXTURE
{
public:
    LAYOUT_FIXTURE() : GENERATE_FIXTURE("bench_generate_layout") {}

    // The model of the setup, read on first use.
    PGM_COMMON_XML_ZYD_ZYD* model(int partitions, bool automatic, bool map)
    {
        auto& slot = m_models[{partitions, automatic, map}];
        if (!slot)
        {
            const std::string image = path("factory.sof");
            write_remote_update_image(image, 4096);
            const std::string file = path("setup.zyd");
            std::ofstream(file) << setup_text(image, path(""), partitions, automatic, map);
            slot.reset(static_cast<PGM_COMMON_XML_ZYD_ZYD*>(
                PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, file, "", false, "", "", "")));
        }
        return slot.get();
    }

private:
    std::map<std::tuple<int, bool, bool>, std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD>> m_models;
};

LAYOUT_FIXTURE& fixture()
{
    static LAYOUT_FIXTURE instance;
    return instance;
}

// Arguments: the partitions, whether they are "auto", whether the map is written too.
void generate_layout(benchmark::State& state)
{
    const int partitions = static_cast<int>(state.range(0));
    PGM_COMMON_XML_ZYD_ZYD* root = fixture().model(partitions, state.range(1) != 0, state.range(2) != 0);
    if (root == nullptr)
        state.SkipWithError("the setup cannot be read");
    for (auto _ : state)
        if (root == nullptr || !ZYD_UTIL::generate(root))
        {
            state.SkipWithError("the generation failed");
            break;
        }
    state.counters["partitions"] = partitions;
}
} // namespace

BENCHMARK(generate_layout)
    ->ArgNames({"partitions", "auto", "map"})
    ->ArgsProduct({{15000, 30000, 60000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_MAIN();
