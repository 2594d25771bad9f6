// The data of the flash regions the conversion builds and hands over: the MBR sector against the
// partition table of its entries, byte for byte, at the start of its region and at the end of
// the backup region; the file-system image; raw files read as the reader reads them, at the
// addresses of the call; and the device-options record the flash conversion starts from.
#include "conversion_table.h"

#include "pgm_common.h"

using namespace convert_test;

namespace
{
// Each test loads a setup text, runs one conversion and compares what reached the writer setup.
// The bytes are captured through the hook that convert() takes, and region_data() turns them into
// whole regions so that the expectations can be written as plain flash contents.
class Regions : public ConversionInputs
{
protected:
    void SetUp() override
    {
        // The base class prepares its own state first, and make_inputs() then adds the input files
        // that the setup texts name, so a test can load a setup straight away.
        ConversionInputs::SetUp();
        make_inputs();
    }

    // The 16 MiB MBR layout; the file-system entry holds the raw file of that text, if any.
    std::string mbr_setup(const std::string& file_system_raw_file)
    {
        // With no raw file, both the raw file list and the assignment are left out, so the setup
        // has no dangling reference to Raw_1. The file-system entry then exists without a source.
        const std::string raw = file_system_raw_file.empty()
                                    ? ""
                                    : "<raw_files>" + file_system_raw_file + "</raw_files>\n<assignments><assignment "
                                      "partition_id=\"PARTITION_48 (LITTLEFS)\"><raw_file_id>Raw_1</raw_file_id>"
                                      "</assignment></assignments>\n";
        return "<zyd version=\"1\">\n<settings mode=\"ASX4\"/>\n" + raw +
               "<flash_devices><flash_device type=\"VQF128M\" id=\"Flash_1\">\n" + MBR_ENTRIES_16MIB +
               "</flash_device></flash_devices>\n<output_files><output_file type=\"RPD\" name=\"out\" directory=\"$T\">"
               "<flash_device_id>Flash_1</flash_device_id></output_file></output_files>\n</zyd>\n";
    }

    // The whole range of each MBR region with data of the converted setup, its data at their
    // offset with the bit order reversed back, the rest erased, by name. No record holds more
    // than its data.
    std::map<std::string, std::string> region_data(bool& converted)
    {
        // Regions whose data pointer is null get no key here. A caller that looks such a region up
        // with at() gets an exception, while count() tells whether it was there.
        std::map<std::string, std::string> data;
        // The bytes are copied out inside the hook, while the setup pointer is at hand. The hook
        // returns true, and the callers expect the conversion to succeed with that answer.
        converted = convert(0, 0, [&data](PGMIO_CCF* setup) {
                        for (const CCF_MBR& mbr : setup->get_mbrs())
                            if (mbr.data != nullptr)
                            {
                                // The bound shows that padding is not part of the record: a 0x8000
                                // byte region whose data was filled up with 0xFF would have a size
                                // far above 0x1000 and fail here.
                                EXPECT_LT(mbr.data_size, 0x1000u) << mbr.name;
                                // The sum is made in 64 bits, because a 32-bit sum of a large
                                // offset and a size could wrap round to a small number and pass.
                                EXPECT_LE(std::uint64_t{mbr.data_offset} + mbr.data_size, mbr.size) << mbr.name;
                                // The region starts out as erased flash, 0xFF throughout, and the
                                // record's bytes are then laid over it at their offset.
                                std::string bytes(mbr.size, '\xFF');
                                // The records hold each byte with its bits in reverse order, so
                                // 0xA2 (10100010) is stored as 0x45 (01000101). Reversing it again
                                // lets the expected bytes be written in their usual form.
                                for (std::uint32_t i = 0; i < mbr.data_size; ++i)
                                    bytes[mbr.data_offset + i] = static_cast<char>(PGM_COMMON::reverse_byte(mbr.data[i]));
                                data[mbr.name] = bytes;
                            }
                        return true;
                    }).converted;
        return data;
    }
};

// Builds a string from numbers one byte at a time. Zero bytes are kept, whereas a string made from
// a plain literal would end at the first one.
std::string bytes(std::initializer_list<unsigned> values)
{
    std::string text;
    for (unsigned value : values)
        text.push_back(static_cast<char>(value));
    return text;
}

// The partition table of the 16 MiB layout: A2, 48 and the backup A3 entry.
const std::string PARTITION_TABLE =
    bytes({0, 0, 0, 0, 0xA2, 0, 0, 0, 0x40, 0, 0, 0, 0x00, 0x7F, 0, 0}) +
    bytes({0, 0, 0, 0, 0x48, 0, 0, 0, 0x40, 0x7F, 0, 0, 0x80, 0, 0, 0}) +
    bytes({0, 0, 0, 0, 0xA3, 0, 0, 0, 0xC0, 0x7F, 0, 0, 0x40, 0, 0, 0}) + std::string(16, '\0');
// The sector is 446 + 64 + 2 = 512 bytes. Table entries give start and length in 512-byte sectors,
// lowest byte first: the 48 entry starts at 0x7F40 * 512 = 0xFE8000 and spans 0x80 * 512 = 0x10000
// bytes, so it ends where the A3 entry starts, at 0x7FC0 * 512 = 0xFF8000. PARTITION_TABLE has to
// be defined above this constant, since both are initialised in order of definition.
const std::string SECTOR = std::string(446, '\0') + PARTITION_TABLE + bytes({0x55, 0xAA});

// Lowest byte first: 0x00010000 becomes 00 00 01 00. The top byte needs no mask, because shifting
// a 32-bit value right by 24 leaves just 8 bits.
std::string le32(std::uint32_t value)
{
    return bytes({value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF, value >> 24});
}

TEST_F(Regions, MbrSectorAndItsBackupHoldThePartitionTable)
{
    // No raw file is assigned, so this case depends on the layout alone.
    load(mbr_setup(""));
    bool converted = false;
    const auto data = region_data(converted);
    ASSERT_TRUE(converted);
    // Both keys are asserted before at() is used, so a missing region is reported as a failed
    // count and not as an exception.
    ASSERT_EQ(data.count("MBR"), 1u);
    ASSERT_EQ(data.count("PARTITION_A3 (BACKUP)"), 1u);
    // Both regions are 0x8000 bytes and hold the same 512-byte sector. The other 32256 bytes are
    // erased and follow the sector in the main region but precede it in the backup, whose sector
    // therefore ends with the region.
    EXPECT_EQ(data.at("MBR"), SECTOR + std::string(0x8000 - 512, '\xFF'));
    EXPECT_EQ(data.at("PARTITION_A3 (BACKUP)"), std::string(0x8000 - 512, '\xFF') + SECTOR);
}

TEST_F(Regions, FileSystemImageHoldsTheArchiveOrNothing)
{
    // These pairs have to match the contents of the fs.zip that the setup names, since the region
    // is compared with this archive byte for byte.
    const std::string archive = stored_zip::archive({{"a.txt", "hello"}});
    // The last two cases expect the same image: an archive that cannot be found gives an empty
    // file system, just as no raw file does, and the conversion still succeeds.
    const struct
    {
        const char* what;
        std::string raw_file;
        std::string archive;
    } cases[] = {
        {"the entry's ZIP archive", "<raw_file type=\"ZIP\" id=\"Raw_1\">$T/fs.zip</raw_file>", archive},
        {"no raw file", "", ""},
        {"a missing ZIP archive", "<raw_file type=\"ZIP\" id=\"Raw_1\">$T/none.zip</raw_file>", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        load(mbr_setup(c.raw_file));
        bool converted = false;
        const auto data = region_data(converted);
        ASSERT_TRUE(converted);
        // The image is a 16-byte header, made of the 8-character mark, the number 1 and the
        // archive's length, followed by the archive. Without an archive the length is 0 and the
        // header stands alone.
        const std::string image = "ZYDFSIMG" + le32(1) + le32(static_cast<std::uint32_t>(c.archive.size())) + c.archive;
        // The region is 0x10000 bytes, and what the image leaves over stays erased.
        EXPECT_EQ(data.at("PARTITION_48 (LITTLEFS)"), image + std::string(0x10000 - image.size(), '\xFF'));
    }
}

TEST_F(Regions, AnArchiveTooLargeForItsRegionFailsTheConversion)
{
    // The content alone is 0x10000 bytes, as large as the region, and it is stored uncompressed.
    // The ZIP records and the image header therefore push it over the limit.
    stored_zip::write(at("large.zip"), {{"big.bin", std::string(0x10000, 'b')}});
    load(mbr_setup("<raw_file type=\"ZIP\" id=\"Raw_1\">$T/large.zip</raw_file>"));
    const CONVERSION result = convert();
    EXPECT_FALSE(result.converted);
    // The assertion stops the test when there is no error, so that front() below has an element to
    // read.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors.front().find("does not fit into its region of 65536 bytes"), std::string::npos)
        << result.errors.front();
}

TEST_F(Regions, RawFilesGoWhereTheCallSaysEachInAFreshRecord)
{
    // The first record sets the upper address half to 0x0001 and the second puts four bytes at
    // 0x0100, so the lowest address of this file is 0x00010100.
    write("high.hex", ":020000040001F9\n:040100005566778841\n:00000001FF\n");
    load("<zyd version=\"1\">\n"
         "<raw_files><raw_file type=\"HEX\" id=\"Raw_1\">$T/data.hex</raw_file>"
         "<raw_file type=\"HEX\" id=\"Raw_2\" bitswap=\"true\">$T/high.hex</raw_file>"
         "<raw_file type=\"RBF\" id=\"Raw_3\">$T/data.bin</raw_file></raw_files>\n"
         "<assignments><assignment partition_id=\"P1\"><raw_file_id>Raw_1</raw_file_id><raw_file_id>Raw_9</raw_file_id>"
         "<raw_file_id>Raw_2</raw_file_id></assignment>"
         "<assignment partition_id=\"P2\"><raw_file_id>Raw_3</raw_file_id></assignment></assignments>\n"
         "<flash_devices><flash_device type=\"VQF128M\" id=\"Flash_1\">"
         "<mbr id=\"DATA\" type=\"0x83\" s_addr=\"0x00008000\" e_addr=\"0x00FFFFFF\">"
         "<partition id=\"P1\" s_addr=\"auto\" e_addr=\"auto\"/>"
         "<partition id=\"P2\" s_addr=\"0x00100000\" e_addr=\"auto\"/></mbr></flash_device></flash_devices>\n"
         "<output_files><output_file type=\"RPD\" name=\"out\" directory=\"$T\">"
         "<flash_device_id>Flash_1</flash_device_id></output_file></output_files>\n"
         "</zyd>\n");
    // Copies of both lists are taken in the hook and examined once the conversion has returned.
    std::vector<PGMIO_CCF_RAW_FILE> hex_files, rbf_files;
    const CONVERSION result = convert(0, 0, [&](PGMIO_CCF* setup) {
        hex_files = setup->get_hex_files();
        rbf_files = setup->get_rbf_files();
        return true;
    });
    // Partition addresses count from the start of their region: P2 at 0x00100000 in a region from
    // 0x00008000 lands at 0x00108000, and P1, placed automatically, at 0x00008000. The region's
    // size is 0x00FFFFFF - 0x00008000 + 1 = 0x00FF8000.
    ASSERT_TRUE(result.converted);
    // P2 comes first (the walk runs from the last partition); Raw_9 names no raw file.
    EXPECT_EQ(result.journal,
              "ccf.set_passive_prog_mode(20)\n" + FLASH_DEVICE_START +
                  "ccf.add_rbf_file({$T/data.bin, P2, 0x00108000, 0x00000000, 0, 1}, 0xFFFFFFFF, 0x00108000, 0xFFFFFFFF)\n"
                  "ccf.add_hex_file({$T/data.hex, P1, 0x00008000, 0x00000000, 1, 1}, 0xFFFFFFFF, 0x00008000, 0xFFFFFFFF)\n"
                  "ccf.add_hex_file({$T/high.hex, P1, 0x00008000, 0x00000000, 1, 0}, 0xFFFFFFFF, 0x00008000, 0xFFFFFFFF)\n"
                  "ccf.add_mbr(0xFFFFFFFF, {DATA, 13, 0x00008000, 0x00FFFFFF, 0x00FF8000, null, 0x00000000, 0x00000000})\n"
                  "options.rpd = 1\n"
                  "ccf.set_output_file($T/out.rpd)\n");
    ASSERT_EQ(hex_files.size(), 2u);
    // The second file starts at 0x8000 again, so nothing of the first file's position carries over
    // into its record.
    for (const auto& file : hex_files)
    {
        EXPECT_EQ(file.start, 0x8000u);
        EXPECT_EQ(file.end, 0xFFFFFFFFu) << "the call's end, not the record's";
    }
    ASSERT_EQ(rbf_files.size(), 1u);
    EXPECT_EQ(rbf_files.front().end, 0xFFFFFFFFu);
    // The debug lines tell each hexadecimal file's lowest address and where it goes.
    std::vector<std::string> reads;
    // Other debug lines are skipped, and the directory of the test run is replaced by $T/ so that
    // the text is the same on each run.
    for (const auto& line : msg_capture::debug_lines())
        if (line.text.rfind("Read HEX", 0) == 0)
            reads.push_back(replace_all(line.text, at(""), "$T/"));
    EXPECT_EQ(reads, (std::vector<std::string>{
                         "Read HEX '$T/data.hex', start_address = 0x00000010, address_offset=0x00008000",
                         "Read HEX '$T/high.hex', start_address = 0x00010100, address_offset=0x00008000"}));
}

TEST_F(Regions, DeviceOptionsRecordStartsFromTheFlashConversionsDefaults)
{
    // The record is examined as its constructor leaves it, before any member is set.
    const DSET_JKQ_DEV_OPTIONS_INFO record;
    // The checks go by byte offset, so they hold the layout as well as the defaults: moving a
    // member fails here even if its value stays the same. Reading an object through unsigned char
    // is allowed for any type.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
    const struct
    {
        std::size_t offset;
        unsigned value;
    } flags[] = {{4, 1}, {5, 1}, {6, 1}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {16, 0}, {17, 0}, {24, 1}, {64, 1}, {65, 0}, {66, 1}};
    for (const auto& flag : flags)
        EXPECT_EQ(bytes[flag.offset], flag.value) << "offset " << flag.offset;
    // These four offsets are read as whole 32-bit values and lie between the flag bytes checked
    // above.
    for (std::size_t offset : {0u, 12u, 20u, 28u})
        EXPECT_EQ(PGM_COMMON::get_dword(bytes + offset), 0u) << "offset " << offset;
    EXPECT_TRUE(record.ufm_source_file.empty());
}
} // namespace
