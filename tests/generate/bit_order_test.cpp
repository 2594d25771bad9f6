// One setup, one set of bytes: an output without file options is the output of an all-default
// element, and every region of a flash file of an MBR layout has the file's one bit order. The
// bytes are read with cmp and xxd.
#include <cstdio>

#include "generate_fixture.h"
#include "image_files.h"
#include "pgmio_container.h"

namespace convert_test
{
namespace
{
int run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// xxd's plain hexadecimal digits of length bytes at offset.
std::string xxd(const std::string& path, std::uint64_t offset, unsigned length)
{
    const std::string command = "xxd -p -s " + std::to_string(offset) + " -l " + std::to_string(length) + " " + path;
    std::string text;
    if (std::FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[256];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// The 16 MiB MBR layout with the file-system archive, its configuration entry's partition P1
// filled by the image top.sof or, with raw, by the raw binary file data.bin (a setup without an
// image, whose raw programming data are the flash's), and the outputs given.
std::string mbr_setup(bool raw, const std::string& outputs)
{
    const std::string input = raw ? "<raw_file_id>Raw_2</raw_file_id>" : "<bitstream_id>Bitstream_1</bitstream_id>";
    return "<zyd version=\"1\"><settings mode=\"ASX4\"/>"
           "<raw_files><raw_file type=\"ZIP\" id=\"Raw_1\">$T/fs.zip</raw_file>"
           "<raw_file type=\"RBF\" id=\"Raw_2\">$T/data.bin</raw_file></raw_files>" +
           std::string(raw ? "" : "<bitstreams><bitstream id=\"Bitstream_1\"><path>$T/top.sof</path></bitstream></bitstreams>") +
           "<assignments><assignment partition_id=\"P1\">" + input + "</assignment>"
           "<assignment partition_id=\"PARTITION_48 (LITTLEFS)\"><raw_file_id>Raw_1</raw_file_id></assignment></assignments>"
           "<flash_devices><flash_loader>ZK1SG280LN2</flash_loader><flash_device type=\"VQF128M\" id=\"Flash_1\">" +
           MBR_ENTRIES_16MIB + "</flash_device></flash_devices><output_files>" + outputs + "</output_files></zyd>\n";
}

class BitOrder : public GenerateTest
{
protected:
    std::string bytes(const std::string& name) const { return image_files::read_bytes(at(name)); }
};

// The same output of each type, once without the element and once with an empty one.
TEST_F(BitOrder, AnOutputWithoutFileOptionsIsThatOfAnAllDefaultElement)
{
    const std::string flash_output = "<output_file type=\"RPD\" name=\"%s\" directory=\"$T\">%s"
                                     "<flash_device_id>Flash_1</flash_device_id></output_file>";
    const std::string page_output = "<output_file type=\"%s\" name=\"%s\" directory=\"$T\">%s"
                                    "<bitstream_id>Bitstream_1</bitstream_id></output_file>";
    const struct
    {
        const char* type;
        const char* extension;
    } cases[] = {{"RPD", "rpd"}, {"HEX", "hexout"}, {"SVF", "svf"}, {"RPD of a flash", "rpd"}};
    for (const auto& c : cases)
    {
        const bool flash = std::string(c.type) == "RPD of a flash";
        std::string outputs;
        for (const char* name : {"bare", "default"})
        {
            const char* element = std::string(name) == "bare" ? "" : "<file_options/>";
            outputs += flash ? BRISCA::fmt_sprintf(flash_output.c_str(), name, element)
                             : BRISCA::fmt_sprintf(page_output.c_str(), c.type, name, element);
        }
        ASSERT_TRUE(generate(flash ? mbr_setup(true, outputs) : bitstream_setup("<path>$T/top.sof</path>", outputs)))
            << c.type;
        const std::string extension = std::string(".") + c.extension;
        EXPECT_EQ(run("cmp " + at("bare" + extension) + " " + at("default" + extension)), 0) << c.type;
    }
    EXPECT_EQ(xxd(at("bare.rpd"), 0x1FE, 2), "55aa") << "the flash's MBR sector in its natural bit order";
    // The SVF defaults: 6 MHz, 3.3 V, programming.
    const std::string svf = bytes("bare.svf");
    EXPECT_EQ(svf.rfind("! Serial vector format file of 1 device(s), TCK 6MHz, 3.3 V\nFREQUENCY 6.00E+06 HZ;\n", 0), 0u)
        << svf.substr(0, 120);
    EXPECT_NE(svf.find("! program\n"), std::string::npos);
}

// An MBR layout in a flash's raw programming data, in the secondary copy beside a JTAG indirect
// configuration file, and in that file's regions: the MBR sector (partition type 0xA2 at 0x1C2,
// the signature 55 AA at 0x1FE), its backup at the flash's end, the file-system image's magic
// and the page (an image's raw bitstream or a raw binary file) all natural without bitswap, all
// reversed with it.
TEST_F(BitOrder, EveryRegionOfAnMbrLayoutHasTheFilesBitOrder)
{
    const std::string outputs =
        "<output_file type=\"RBF\" name=\"top\" directory=\"$T\"><bitstream_id>Bitstream_1</bitstream_id></output_file>"
        "<output_file type=\"JIC\" name=\"out\" directory=\"$T\"><flash_device_id>Flash_1</flash_device_id>"
        "<secondary_file type=\"SEC_RPD\" name=\"sec\">%s</secondary_file></output_file>";
    const std::string raw_outputs =
        "<output_file type=\"RPD\" name=\"out\" directory=\"$T\">%s<flash_device_id>Flash_1</flash_device_id></output_file>";
    constexpr std::uint64_t PAGE = 0x48000, FILE_SYSTEM = 0xFE8000, BACKUP_SECTOR = 0xFFFE00;
    const struct
    {
        const char* options;
        bool reversed;
    } cases[] = {{"", false}, {"<file_options bitswap=\"false\"/>", false}, {"<file_options bitswap=\"true\"/>", true}};
    for (const auto& c : cases)
        for (const bool raw : {false, true})
        {
            const std::string& text = raw ? raw_outputs : outputs;
            ASSERT_TRUE(generate(mbr_setup(raw, BRISCA::fmt_sprintf(text.c_str(), c.options)))) << c.options;
            const std::string rpd = at(raw ? "out.rpd" : "sec.rpd");
            const std::string page = bytes(raw ? "data.bin" : "top.rbf");
            image_files::write_bytes(at("page.bin"), c.reversed ? bit_reversed(page) : page);
            EXPECT_EQ(xxd(rpd, 0x1C2, 1), c.reversed ? "45" : "a2") << rpd << c.options;
            EXPECT_EQ(xxd(rpd, 0x1FE, 2), c.reversed ? "aa55" : "55aa") << rpd << c.options;
            EXPECT_EQ(xxd(rpd, BACKUP_SECTOR + 0x1FE, 2), c.reversed ? "aa55" : "55aa") << rpd << c.options;
            EXPECT_EQ(xxd(rpd, FILE_SYSTEM, 8), pgmio_hex_text(c.reversed ? bit_reversed("ZYDFSIMG") : "ZYDFSIMG"))
                << rpd << c.options;
            EXPECT_EQ(run("cmp -n " + std::to_string(page.size()) + " -i " + std::to_string(PAGE) + ":0 " + rpd + " " +
                          at("page.bin")),
                      0)
                << rpd << c.options;
        }

    // The container's regions hold natural bytes: the MBR region's sector as in the flash.
    PGMIO_CONTAINER_READER jic(at("out.jic"));
    ASSERT_TRUE(jic.read()) << jic.get_error();
    std::uint64_t mbr_data = 0;
    for (const PGMIO_CONTAINER_SECTION& section : jic.sections())
        if (section.tag == "REGN" && mbr_data == 0 && xxd(at("out.jic"), section.offset, 7) == "030000004d4252")
            mbr_data = section.offset + 4 + 3 + 4 + 4 + 4 + 8; // after name, kind, start, end and data size
    ASSERT_NE(mbr_data, 0u);
    EXPECT_EQ(xxd(at("out.jic"), mbr_data + 0x1C2, 1), "a2");
    EXPECT_EQ(xxd(at("out.jic"), mbr_data + 0x1FE, 2), "55aa");
}
} // namespace
} // namespace convert_test
