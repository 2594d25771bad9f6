// Shared by the generation benchmarks: a folder of their own, stand-in inputs of a given payload
// size, and a setup text generated through the engine.
#ifndef BENCH_GENERATE_BENCH_H
#define BENCH_GENERATE_BENCH_H

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "devdb_image.h"
#include "pgm_common_xml.h"
#include "zyd_util.h"

// A stand-in image of the remote-update device, in Active Serial x4, of the given payload size;
// false, with the reason on stderr, when it cannot be written.
inline bool write_remote_update_image(const std::string& file, std::uint64_t payload)
{
    DEVDB_IMAGE_CONTENT content;
    content.device_name = "ZK1SG280LN2";
    content.device_number = 3003;
    content.prog_mode = 13;
    content.payload_size = payload;
    std::string reason;
    if (DEVDB_IMAGE::write(file, content, reason))
        return true;
    std::fprintf(stderr, "%s\n", reason.c_str());
    return false;
}

class GENERATE_FIXTURE
{
public:
    explicit GENERATE_FIXTURE(const char* name)
        : m_dir(std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_dir);
    }
    ~GENERATE_FIXTURE()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // An input image (kind container) or raw bitstream of a fixture device with a generated payload.
    std::string input(const std::string& name, std::uint64_t payload, DEVDB_IMAGE_KIND kind)
    {
        const std::string file = path(name);
        if (std::filesystem::exists(file))
            return file;
        DEVDB_IMAGE_CONTENT content;
        content.kind = kind;
        content.device_name = "ZT5E064";
        content.payload_size = payload;
        std::string reason;
        if (!DEVDB_IMAGE::write(file, content, reason))
            std::fprintf(stderr, "%s\n", reason.c_str());
        return file;
    }

    // The model of a setup of one bitstream of the input and one output file.
    std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD> setup(const std::string& input, const std::string& output_file)
    {
        const std::string file = path("setup.zyd");
        std::ofstream(file) << "<zyd version=\"1\"><bitstreams><bitstream id=\"Bitstream_1\"><path>" << input
                            << "</path></bitstream></bitstreams><output_files>" << output_file
                            << "</output_files></zyd>\n";
        return std::unique_ptr<PGM_COMMON_XML_ZYD_ZYD>(static_cast<PGM_COMMON_XML_ZYD_ZYD*>(
            PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, file, "", false, "", "", "")));
    }
    std::string output_file(const char* type, const char* name) const
    {
        return std::string("<output_file type=\"") + type + "\" name=\"" + name + "\" directory=\"" + m_dir.string() +
               "\"><bitstream_id>Bitstream_1</bitstream_id></output_file>";
    }

private:
    std::filesystem::path m_dir;
};

#endif
