// The reserved MBR layout, its lookups and switches, and flash densities.
#include "engine_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include "gfpdb.h"

namespace
{
// Joins name, start and end as text in list order, so the tables below check addresses and
// sequence together.
std::vector<std::string> shapes(const std::vector<ZYD_UTIL_MBR_INFO>& list)
{
    std::vector<std::string> result;
    for (const auto& m : list)
        result.push_back(m.name + " " + m.s_addr + ".." + m.e_addr);
    return result;
}

// The layout expected when the density gives no usable addresses. The MBR entry keeps its range
// because it starts at zero and has a fixed size of 0x8000.
std::vector<std::string> auto_beyond_mbr()
{
    return {"MBR 0x00000000..0x00007FFF", "PARTITION_A2 (CONFIG) auto..auto", "PARTITION_48 (LITTLEFS) auto..auto",
            "PARTITION_A3 (BACKUP) auto..auto"};
}

constexpr auto AS_X4 = PGMIO_CONFIG_SCHEME_AS_X4;
constexpr auto JVQ7_DEVICE = DEV_DEVICE_ENUM(3004); // JV2Xjvq7F40: the name code, the file-system flag
constexpr auto PLAIN_JV_DEVICE = DEV_DEVICE_ENUM(3005);
const char* const TEST_CODE = "Tq7@x2LmZ9a"; // injected by the tests; the system has none built in

// Environment variables and the settings file of one test, put back afterwards.
class MbrTest : public EngineTest
{
protected:
    // The variables are cleared as well as set, so values from the surrounding shell cannot change
    // a result. The base fixture is set up before file() builds the settings path.
    void SetUp() override
    {
        EngineTest::SetUp();
        m_settings = file("pgm_common.ini");
        setenv("PGM_COMMON_INI_FILE", m_settings.c_str(), 1);
        unsetenv("ZYD_MBR_ACCESS_CODE");
        unsetenv("ZYD_ALLOW_ADDING_MBR");
    }
    // The environment and the custom flash database directory belong to the whole process and
    // would otherwise carry over into later tests.
    void TearDown() override
    {
        unsetenv("PGM_COMMON_INI_FILE");
        unsetenv("ZYD_MBR_ACCESS_CODE");
        unsetenv("ZYD_ALLOW_ADDING_MBR");
        GFPDB_MGR::set_db_custom_dir("");
    }
    // PGM_COMMON_INI_FILE already points at this path, so a test changes the settings by rewriting
    // the content. The support table relies on the previous row's text being gone.
    void settings(const std::string& text) const { image_files::write_bytes(m_settings, text); }

    std::string m_settings;
};
} // namespace

// Addresses are counted back from the end of the flash: the last 0x8000 bytes are the backup, the
// 0x10000 before them LITTLEFS, and CONFIG takes what lies between 0x8000 and there. For 16 MiB,
// 0x1000000 - 0x8000 = 0xFF8000 and 0xFF8000 - 0x10000 = 0xFE8000, so CONFIG ends at 0xFE7FFF. An
// entry without enough room stays auto.
TEST_F(MbrTest, AddressesFollowTheFlashDensity)
{
    const std::string dir = file("custom");
    std::filesystem::create_directories(dir);
    // Densities at or just below a limit. With 0xFFFF the backup would start at 0x7FFF, inside the
    // MBR; with 0x10000 it starts at 0x8000 and fits. With 0x2FFFF LITTLEFS starts at 0x17FFF,
    // which leaves CONFIG 0xFFFF bytes, one fewer than in the 0x30000 row where it gets addresses.
    image_files::write_bytes(dir + "/" + GFPDB_MGR::CUSTOM_FILE_NAME, "D_FFFF 10 0xFFFF\nD_10000 10 0x10000\nD_2FFFF 10 0x2FFFF\n");
    // Must succeed before the table runs, because a flash name that is not found gives the same
    // auto layout as one that is too small.
    ASSERT_TRUE(GFPDB_MGR::set_db_custom_dir(dir));
    const struct
    {
        const char* flash;
        std::vector<std::string> layout;
    } cases[] = {
        {"D_FFFF", auto_beyond_mbr()},
        {"D_10000",
         {"MBR 0x00000000..0x00007FFF", "PARTITION_A2 (CONFIG) auto..auto", "PARTITION_48 (LITTLEFS) auto..auto",
          "PARTITION_A3 (BACKUP) 0x00008000..0x0000FFFF"}},
        {"D_2FFFF",
         {"MBR 0x00000000..0x00007FFF", "PARTITION_A2 (CONFIG) auto..auto", "PARTITION_48 (LITTLEFS) 0x00017FFF..0x00027FFE",
          "PARTITION_A3 (BACKUP) 0x00027FFF..0x0002FFFE"}},
        {"VQF192K", // 0x30000, the smallest density with addresses for all four
         {"MBR 0x00000000..0x00007FFF", "PARTITION_A2 (CONFIG) 0x00008000..0x00017FFF",
          "PARTITION_48 (LITTLEFS) 0x00018000..0x00027FFF", "PARTITION_A3 (BACKUP) 0x00028000..0x0002FFFF"}},
        {"VQF128M", // 16 MiB
         {"MBR 0x00000000..0x00007FFF", "PARTITION_A2 (CONFIG) 0x00008000..0x00FE7FFF",
          "PARTITION_48 (LITTLEFS) 0x00FE8000..0x00FF7FFF", "PARTITION_A3 (BACKUP) 0x00FF8000..0x00FFFFFF"}},
        {"CFGQ128", // a built-in 16 MiB device: its capacity from the device table
         {"MBR 0x00000000..0x00007FFF", "PARTITION_A2 (CONFIG) 0x00008000..0x00FE7FFF",
          "PARTITION_48 (LITTLEFS) 0x00FE8000..0x00FF7FFF", "PARTITION_A3 (BACKUP) 0x00FF8000..0x00FFFFFF"}},
        {"VQF32G", // 4 GiB: the backup ends at the last 32-bit address
         {"MBR 0x00000000..0x00007FFF", "PARTITION_A2 (CONFIG) 0x00008000..0xFFFE7FFF",
          "PARTITION_48 (LITTLEFS) 0xFFFE8000..0xFFFF7FFF", "PARTITION_A3 (BACKUP) 0xFFFF8000..0xFFFFFFFF"}},
        {"VQF64G", auto_beyond_mbr()}, // 8 GiB: no entry may end past 32 bits
        {"NOSUCHFLASH", auto_beyond_mbr()},
        {"", auto_beyond_mbr()},
    };
    // The last argument is false, so the layout is returned without asking whether the scheme and
    // device support it.
    for (const auto& c : cases)
        EXPECT_EQ(shapes(ZYD_UTIL::get_reserved_mbrs(AS_X4, DEV_FAMILY_ZERKVARN, DEV_DEVICE_INVALID, c.flash, false, false,
                                                     FIO_SOF_FILE, false)),
                  c.layout)
            << c.flash;
    // An unknown or empty flash name is ordinary input here, although the density query itself
    // reports an empty name as an internal error.
    EXPECT_TRUE(internal_errors().empty());
}

TEST_F(MbrTest, EntriesCarryTheirFlagsAndTheConfigEntryTheReservedPartitions)
{
    // Several images without a PUF, which gives the CONFIG entry six partitions to carry.
    const auto entries = ZYD_UTIL::get_reserved_mbrs(AS_X4, DEV_FAMILY_ZERKVARN, DEV_DEVICE_INVALID, "VQF128M", true, false,
                                                     FIO_SOF_FILE, false);
    // The expected rows are positional, so the order of these twelve values has to match theirs.
    const auto flags = [](const ZYD_UTIL_MBR_INFO& m) {
        return std::make_tuple(m.name, m.type, m.size, m.reserved, m.fixed_s_addr, m.fixed_e_addr, m.editable, m.removable,
                               m.filesystem, m.backup, m.input_file_allowed, m.add_partition_enabled);
    };
    using ROW = decltype(flags(entries.front()));
    // CONFIG has size 0 because its extent depends on the flash, while the other three have a set
    // size. The two entries at the ends of the flash are fixed and locked; the two in the middle
    // can be edited and removed.
    const std::vector<ROW> expected = {
        {"MBR", "MBR", 0x8000, true, true, true, false, false, false, false, false, false},
        {"PARTITION_A2 (CONFIG)", "0xA2", 0, true, false, false, true, true, false, false, false, true},
        {"PARTITION_48 (LITTLEFS)", "0x48", 0x10000, true, false, false, true, true, true, false, true, false},
        {"PARTITION_A3 (BACKUP)", "0xA3", 0x8000, true, true, true, false, false, false, true, false, false},
    };
    std::vector<ROW> actual;
    for (const auto& m : entries)
        actual.push_back(flags(m));
    EXPECT_EQ(actual, expected);
    // Guards the indexing that follows.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].partitions.size(), 6u); // the multiple-image layout
    EXPECT_TRUE(entries[0].partitions.empty() && entries[2].partitions.empty() && entries[3].partitions.empty());
    // Without support required, any scheme gets the four entries, its partitions inside A2.
    const auto passive = ZYD_UTIL::get_reserved_mbrs(PGMIO_CONFIG_SCHEME_PS_1BIT, DEV_FAMILY_GENERIC, DEV_DEVICE_INVALID, "",
                                                     false, false, FIO_INVALID_FILE, false);
    ASSERT_EQ(passive.size(), 4u);
    // The one partition is read by index next, so a different count ends the test here.
    ASSERT_EQ(passive[1].partitions.size(), 1u);
    EXPECT_EQ(passive[1].partitions[0].name, "OPTIONS");
    const ZYD_UTIL_MBR_INFO blank;
    // Unlike a blank partition record, which is removable, a blank MBR record has no flag set.
    EXPECT_EQ(flags(blank), ROW("", "", 0, false, false, false, false, false, false, false, false, false));
    EXPECT_TRUE(blank.partitions.empty() && blank.s_addr.empty() && blank.e_addr.empty());
}

// These lookups take nothing but the name. An unknown name is treated as the user's own: not
// reserved, but editable, removable and open to an input file. A difference in case or a missing
// suffix is enough to make a name unknown.
TEST_F(MbrTest, LookupsByExactNameWithTheirDefaults)
{
    const struct
    {
        const char* name;
        // The order matches the columns of the table, and the loop below checks them one by one
        // against their own lookup.
        bool reserved, editable, removable, filesystem, backup, input_file_allowed, add_partition_enabled;
    } cases[] = {
        {"MBR", true, false, false, false, false, false, false},
        {"PARTITION_A2 (CONFIG)", true, true, true, false, false, false, true},
        {"PARTITION_48 (LITTLEFS)", true, true, true, true, false, true, false},
        {"PARTITION_A3 (BACKUP)", true, false, false, false, true, false, false},
        {"P1", false, true, true, false, false, true, false},
        {"mbr", false, true, true, false, false, true, false},
        {"PARTITION_48 (littlefs)", false, true, true, false, false, true, false},
        {"PARTITION_48", false, true, true, false, false, true, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZYD_UTIL::mbr_is_reserved(c.name), c.reserved) << c.name;
        EXPECT_EQ(ZYD_UTIL::mbr_is_editable(c.name), c.editable) << c.name;
        EXPECT_EQ(ZYD_UTIL::mbr_is_removable(c.name), c.removable) << c.name;
        EXPECT_EQ(ZYD_UTIL::mbr_is_filesystem(c.name), c.filesystem) << c.name;
        EXPECT_EQ(ZYD_UTIL::mbr_is_backup(c.name), c.backup) << c.name;
        EXPECT_EQ(ZYD_UTIL::mbr_is_input_file_allowed(c.name), c.input_file_allowed) << c.name;
        EXPECT_EQ(ZYD_UTIL::mbr_is_add_partition_enabled(c.name), c.add_partition_enabled) << c.name;
    }
}

// Each condition of the name-code route fails in turn; hidden setting 19 opens the layout alone.
TEST_F(MbrTest, SupportNeedsActiveSerialX4AndTheSettingOrTheCodedDevice)
{
    // The settings line that matches the injected code. The route needs the same text in the
    // environment variable and in this setting.
    const std::string code_setting = std::string("string.3 = ") + TEST_CODE + "\n";
    // After the first two rows, the refusals change one condition at a time. The rows with a
    // shortened or altered code put the same text in both places, so they fail on the form of the
    // code and not on a mismatch. The family counts here even when the device fits, as the
    // ZERKVARN row shows.
    const struct
    {
        const char* what;
        PGMIO_CONFIG_SCHEME scheme;
        DEV_FAMILY_ENUM family;
        DEV_DEVICE_ENUM device;
        const char* code; // null: ZYD_MBR_ACCESS_CODE unset
        std::string settings;
        bool supported;
    } cases[] = {
        {"all three hold", AS_X4, DEV_FAMILY_JOLTVARN, JVQ7_DEVICE, TEST_CODE, code_setting, true},
        {"by family: its first device carries the code", AS_X4, DEV_FAMILY_JOLTVARN, DEV_DEVICE_NONE, TEST_CODE, code_setting,
         true},
        {"Active Serial x1", PGMIO_CONFIG_SCHEME_AS, DEV_FAMILY_JOLTVARN, JVQ7_DEVICE, TEST_CODE, code_setting, false},
        {"a device without the code", AS_X4, DEV_FAMILY_JOLTVARN, PLAIN_JV_DEVICE, TEST_CODE, code_setting, false},
        {"another family", AS_X4, DEV_FAMILY_ZERKVARN, JVQ7_DEVICE, TEST_CODE, code_setting, false},
        {"another setting text", AS_X4, DEV_FAMILY_JOLTVARN, JVQ7_DEVICE, TEST_CODE, "string.3 = Tq7@x2LmZ9b\n", false},
        {"no setting text", AS_X4, DEV_FAMILY_JOLTVARN, JVQ7_DEVICE, TEST_CODE, "", false},
        {"no configured code", AS_X4, DEV_FAMILY_JOLTVARN, JVQ7_DEVICE, nullptr, code_setting, false},
        {"a code of ten characters", AS_X4, DEV_FAMILY_JOLTVARN, JVQ7_DEVICE, "Tq7@x2LmZ9", "string.3 = Tq7@x2LmZ9\n", false},
        {"a code with a foreign character", AS_X4, DEV_FAMILY_JOLTVARN, JVQ7_DEVICE, "Tq7#x2LmZ9a", "string.3 = Tq7#x2LmZ9a\n",
         false},
        {"no device, no family", AS_X4, DEV_FAMILY_GENERIC, DEV_DEVICE_INVALID, TEST_CODE, code_setting, false},
        {"setting 19 alone", AS_X4, DEV_FAMILY_GENERIC, DEV_DEVICE_INVALID, nullptr, "encrypted_boolean.19 = on\n", true},
        {"setting 19 outside x4", PGMIO_CONFIG_SCHEME_AS, DEV_FAMILY_GENERIC, DEV_DEVICE_INVALID, nullptr,
         "encrypted_boolean.19 = on\n", false},
    };
    for (const auto& c : cases)
    {
        // A null code has to remove the variable, or the value from the row before would still
        // apply.
        if (c.code)
            setenv("ZYD_MBR_ACCESS_CODE", c.code, 1);
        else
            unsetenv("ZYD_MBR_ACCESS_CODE");
        settings(c.settings);
        EXPECT_EQ(ZYD_UTIL::mbr_is_supported(c.scheme, c.family, c.device), c.supported) << c.what;
        // With the last argument true the layout depends on the same support check: four entries
        // or none.
        EXPECT_EQ(ZYD_UTIL::get_reserved_mbrs(c.scheme, c.family, c.device, "VQF128M", false, false, FIO_SOF_FILE, true).size(),
                  c.supported ? 4u : 0u)
            << c.what;
    }
}

TEST_F(MbrTest, FileSystemFollowsTheDeviceRecordInActiveSerialX4)
{
    // The device decides over the family, unlike in the MBR support check, which refuses this same
    // pair.
    EXPECT_TRUE(ZYD_UTIL::file_system_is_supported(AS_X4, DEV_FAMILY_ZERKVARN, JVQ7_DEVICE));
    // Without a device the family is enough to find a record with the flag.
    EXPECT_TRUE(ZYD_UTIL::file_system_is_supported(AS_X4, DEV_FAMILY_JOLTVARN, DEV_DEVICE_INVALID));
    EXPECT_FALSE(ZYD_UTIL::file_system_is_supported(AS_X4, DEV_FAMILY_JOLTVARN, PLAIN_JV_DEVICE));
    EXPECT_FALSE(ZYD_UTIL::file_system_is_supported(PGMIO_CONFIG_SCHEME_AS, DEV_FAMILY_JOLTVARN, JVQ7_DEVICE));
    // Active Serial x4 alone does not suffice when neither a device nor a real family is given.
    EXPECT_FALSE(ZYD_UTIL::file_system_is_supported(AS_X4, DEV_FAMILY_GENERIC, DEV_DEVICE_NONE));
    EXPECT_FALSE(ZYD_UTIL::file_system_is_supported(AS_X4, DEV_FAMILY_ZENTHV, DEV_DEVICE_INVALID)); // no record
}

TEST_F(MbrTest, OneMoreMbrFitsUpToFiveUnlessSwitchedOff)
{
    ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "f1"}}));
    // Taken once and used in every pass, so the set() calls below have to extend this same element
    // and not replace it.
    const auto* device = ZYD_FILE_ASSISTANT::get_flash_device_element(root(), "f1");
    // At the start of a pass the flash holds exactly count MBRs, since each pass ends by adding
    // one. Counts 0 to 4 leave room; at 5 the answer turns false.
    for (unsigned count = 0; count <= 5; ++count)
    {
        EXPECT_EQ(ZYD_UTIL::mbr_is_addable(device), count <= 4) << count;
        // The switch wins at whatever count has been reached, including those where there is room.
        setenv("ZYD_ALLOW_ADDING_MBR", "OFF", 1);
        EXPECT_FALSE(ZYD_UTIL::mbr_is_addable(device)) << count;
        // Removed again so that the next pass sees the default behaviour.
        unsetenv("ZYD_ALLOW_ADDING_MBR");
        // The same flash ID with a new MBR ID adds to f1; the count in the name keeps the IDs
        // distinct.
        ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE,
                        {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "f1"}, {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, "m" + std::to_string(count)}}));
    }
    EXPECT_TRUE(internal_errors().empty());
    // A null element gives false and one internal error, which is why the list is checked for
    // emptiness just before.
    EXPECT_FALSE(ZYD_UTIL::mbr_is_addable(nullptr));
    EXPECT_EQ(internal_errors(), std::vector<std::string>{"flash_device"});
}

TEST_F(MbrTest, DensityFromTheFlashDatabaseOrTheDeviceTable)
{
    const std::string dir = file("custom");
    std::filesystem::create_directories(dir);
    image_files::write_bytes(dir + "/" + GFPDB_MGR::CUSTOM_FILE_NAME, "MYQ 10 0x123000\n");
    ASSERT_TRUE(GFPDB_MGR::set_db_custom_dir(dir));
    const struct
    {
        const char* name;
        // Needs 64 bits: VQF64G has 0x200000000 bytes, which would become 0 in 32 bits.
        std::uint64_t density;
    } cases[] = {
        {"VQF192K", 0x30000},      {"VQF64G", 0x200000000}, {"MYQ", 0x123000},  {"CFGA4", 0x80000},
        {"CFGQ512", 0x4000000},    {"NOSUCHFLASH", 0},      {"vqf192k", 0},
    };
    // Zero stands for an unknown name, and the lower-case row shows that names are matched by
    // case.
    for (const auto& c : cases)
        EXPECT_EQ(ZYD_UTIL::get_flash_density_in_bytes(c.name), c.density) << c.name;
    // Names that are not found give zero without an internal error; the empty name below gives
    // zero and reports one.
    EXPECT_TRUE(internal_errors().empty());
    EXPECT_EQ(ZYD_UTIL::get_flash_density_in_bytes(""), 0u);
    EXPECT_EQ(internal_errors(), std::vector<std::string>{"!flash_name.empty()"});
}
