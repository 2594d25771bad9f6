// The device table, its device-information records and the flash database.

#include "gfpdb.h"
#include "image_files.h"
#include "msg_capture.h"
#include "pgm_device.h"
#include "pgmdev_dev_info.h"

#include <gtest/gtest.h>

#include <set>

using namespace image_files;

namespace {

// Returns the device's records, or an empty list if it has no information or none under its name.
// The empty list is static because the function returns a reference, which must stay valid after
// the call.
const std::vector<PGMIO_PCF_FILE_INFO>& records_of(const PGM_DEVICE& device) {
    static const std::vector<PGMIO_PCF_FILE_INFO> none;
    const auto* records = device.get_pcf_info() ? device.get_pcf_info()->get_pcf_file_info(device.get_name()) : nullptr;
    return records ? *records : none;
}

}  // namespace

// What the flash-layout rules rely on of the fixture, checked over every row.
TEST(DeviceTable, FixtureHoldsWhatTheLayoutRulesNeed) {
    // The sets serve two purposes: an insert that reports false exposes a duplicate name or
    // number, and the collected families are compared as a whole at the end.
    std::set<std::string> names;
    std::set<uint32_t> numbers, families;
    const PGMDEV_DEV_INFO_MANAGER manager(false, 0);
    // Each of these needs just one matching row somewhere in the table, so they are gathered over
    // the loop and checked after it.
    bool file_system = false, gated_name = false;
    for (const PGM_DEVICE* device : PGM_DEVICE_INDEX::get_device_list()) {
        SCOPED_TRACE(device->get_name());
        EXPECT_TRUE(names.insert(device->get_name()).second);
        EXPECT_TRUE(numbers.insert(device->get_device_enum()).second);
        EXPECT_FALSE(dev_is_no_device(device->get_device_enum()));
        families.insert(device->get_family());
        // Fatal, because the next line takes the first record, which an empty list does not have.
        ASSERT_FALSE(records_of(*device).empty());
        // The bit count must divide by 8 without a remainder, so that it can be turned into whole
        // bytes.
        EXPECT_EQ(records_of(*device).front().get_device_bit_count(true) % 8, 0u);
        // A device may lack an information record, so the checks inside apply only to those that
        // have one.
        if (const PGMDEV_DEV_INFO* info = manager.get_db_by_device(device->get_device_enum())) {
            EXPECT_EQ(info->family, device->get_family());
            // Boot information and a flash block size go together: a record has either both or
            // neither.
            EXPECT_EQ(info->boot_info, info->cmf_flash_block_size > 0);
            file_system = file_system || info->file_system;
        }
        gated_name = gated_name || (device->get_family() == DEV_FAMILY_JOLTVARN &&
                                    device->get_name().find("jvq7") != std::string::npos);
    }
    // An exact comparison: adding a row of a new family to the table, or removing a family's last
    // row, means changing this list too.
    EXPECT_EQ(families, (std::set<uint32_t>{10, 15, 16, 23, 25, 26, 28, 40, 48, 49, 51, 63, 70, 73}));
    EXPECT_TRUE(file_system);
    EXPECT_TRUE(gated_name);
}

TEST(DeviceTable, RecordsTheLayoutRulesNameByFamily) {
    const PGMDEV_DEV_INFO_MANAGER manager(false, 0);
    // Looked up by family and not by device, so the values checked here are those of the record
    // the manager gives for the family as a whole.
    const PGMDEV_DEV_INFO* remote_update = manager.get_db_by_family(DEV_FAMILY_ZERKVARN);
    ASSERT_NE(remote_update, nullptr);
    EXPECT_TRUE(remote_update->boot_info);
    EXPECT_EQ(remote_update->cmf_flash_block_size, 0x10000u);
    for (DEV_FAMILY_ENUM family : {DEV_FAMILY_SELVANE10GX, DEV_FAMILY_UMBRAVEL}) {
        const PGMDEV_DEV_INFO* info = manager.get_db_by_family(family);
        ASSERT_NE(info, nullptr) << family;
        EXPECT_FALSE(info->boot_info) << family;
    }
    // Unknown or invalid keys give null and not a default record, so a caller has to check before
    // using the result.
    EXPECT_EQ(manager.get_db_by_family(DEV_FAMILY_ZENTHV), nullptr);  // a family without records
    EXPECT_EQ(manager.get_db_by_family(DEV_FAMILY_GENERIC), nullptr);
    EXPECT_EQ(manager.get_db_by_device(DEV_DEVICE_INVALID), nullptr);
    EXPECT_EQ(manager.get_db_by_device(DEV_DEVICE_NONE), nullptr);
}

TEST(DeviceIndex, FindsDevicesByNumberNameAndFamily) {
    const PGM_DEVICE* device = PGM_DEVICE_INDEX::get_first_device_of_family(DEV_FAMILY_ZERKVARN);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(PGM_DEVICE_INDEX::lookup_device(device->get_device_enum()), device);
    // Starts as true so that the expected false proves the lookup writes it.
    bool is_cfg = true;
    EXPECT_EQ(PGM_DEVICE_INDEX::lookup_device(device->get_name(), &is_cfg), device);
    EXPECT_FALSE(is_cfg);
    ASSERT_NE(PGM_DEVICE_INDEX::lookup_device("CFGQ128", &is_cfg), nullptr);
    EXPECT_TRUE(is_cfg);
    // The flag is still true from the successful lookup above, so this also shows that a failed
    // lookup sets it back to false.
    EXPECT_EQ(PGM_DEVICE_INDEX::lookup_device("cfgq128", &is_cfg), nullptr);  // names compare exactly
    EXPECT_FALSE(is_cfg);
    EXPECT_EQ(PGM_DEVICE_INDEX::lookup_device(DEV_DEVICE_INVALID), nullptr);
    EXPECT_EQ(PGM_DEVICE_INDEX::lookup_device(DEV_DEVICE_NONE), nullptr);
    EXPECT_EQ(PGM_DEVICE_INDEX::get_first_device_of_family(DEV_FAMILY_GENERIC), nullptr);
}

// The custom device is the caller's alone: the index neither keeps nor finds it.
TEST(DeviceIndex, CustomConfigurationDeviceIsOwnedByTheCaller) {
    // Compared with the size after the device is gone. Together with the failed lookup by name, it
    // shows that the index took no part in the device's life.
    const size_t before = PGM_DEVICE_INDEX::get_device_list().size();
    std::unique_ptr<PGM_DEVICE> device = PGM_DEVICE_INDEX::create_new_cfg_device("MYFLASH", DEV_FAMILY_ASC);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->get_name(), "MYFLASH");
    EXPECT_EQ(device->get_family(), DEV_FAMILY_ASC);
    EXPECT_EQ(PGM_DEVICE_INDEX::lookup_device("MYFLASH"), nullptr);
    device.reset();
    EXPECT_EQ(PGM_DEVICE_INDEX::get_device_list().size(), before);
}

// The custom directory belongs to the static manager and outlives a test object, so it is reset
// after each test. Otherwise one test's custom devices would be visible in the next.
class FlashDatabase : public testing::Test {
protected:
    void SetUp() override { msg_capture::clear(); }
    void TearDown() override { GFPDB_MGR::set_db_custom_dir(""); }

    // A custom directory holding the file text; its path.
    static std::string custom_dir(const std::string& text) {
        // The file name must be the one the manager looks for, because only the directory is
        // passed to it.
        const std::string dir = fresh_path("custom");
        std::filesystem::create_directories(dir);
        write_bytes(dir + "/" + GFPDB_MGR::CUSTOM_FILE_NAME, text);
        return dir;
    }

    // Gives the density the database itself holds for a name. Zero stands for an unknown name, a
    // built-in device or a missing record, and is unambiguous because a custom file with a zero
    // density is refused.
    static uint64_t density(const std::string& name) {
        const auto manager = GFPDB_HELPER::get_flash_manager(name, true, false);
        if (!manager || manager->is_built_in_device(name, true)) return 0;
        const GFPDB_FLASH_DEVICE* record = manager->get_flash_device(name, true);
        return record ? record->get_density_in_bytes() : 0;
    }
};

TEST_F(FlashDatabase, TellsBuiltInDevicesFromItsOwn) {
    const auto built_in = GFPDB_HELPER::get_flash_manager("CFGQ128", true, false);
    ASSERT_NE(built_in, nullptr);
    EXPECT_TRUE(built_in->is_built_in_device("CFGQ128", true));
    // A built-in device does get a manager but has no record in it, so callers must ask
    // is_built_in_device first.
    EXPECT_EQ(built_in->get_flash_device("CFGQ128", true), nullptr);
    // The last two densities, 0x100000000 and 0x200000000, do not fit in 32 bits and would turn
    // into 0 if cut to that width.
    const struct {
        const char* name;
        uint64_t density;
    } own[] = {{"VQF192K", 0x30000}, {"VQF128M", 0x1000000}, {"VQF32G", 0x100000000}, {"VQF64G", 0x200000000}};
    for (const auto& c : own) {
        const auto manager = GFPDB_HELPER::get_flash_manager(c.name, true, false);
        ASSERT_NE(manager, nullptr) << c.name;
        EXPECT_FALSE(manager->is_built_in_device(c.name, true)) << c.name;
        EXPECT_EQ(manager->get_family(), DEV_FAMILY_ASC) << c.name;
        EXPECT_EQ(density(c.name), c.density) << c.name;
    }
    // The list includes a name that the device table knows but that is no flash device, and a
    // lower-case form of an existing flash name.
    for (const char* unknown : {"NOSUCHFLASH", "ZK1SG280LN2", "vqf192k", ""})
        EXPECT_EQ(GFPDB_HELPER::get_flash_manager(unknown, true, false), nullptr) << unknown;
}

TEST_F(FlashDatabase, CustomDirectoryDefinesDevicesUntilReplaced) {
    // A line holds name, family number and density. Comments, blank lines, tabs and surrounding
    // blanks are accepted, and the density may be hexadecimal or decimal: 268435456 is 0x10000000.
    EXPECT_TRUE(GFPDB_MGR::set_db_custom_dir(custom_dir("# custom parts\n\nMYQ1G 10 0x8000000\n  MYQ2G\t10  268435456 \n")));
    EXPECT_EQ(density("MYQ1G"), 0x8000000u);
    EXPECT_EQ(density("MYQ2G"), 0x10000000u);
    EXPECT_EQ(GFPDB_HELPER::get_flash_manager("MYQ1G", true, false)->get_family(), DEV_FAMILY_ASC);
    // A directory without the file defines no device.
    const std::string empty_dir = fresh_path("empty");
    std::filesystem::create_directories(empty_dir);
    // A missing file is not an error, and the devices of the directory before it are gone
    // afterwards.
    EXPECT_TRUE(GFPDB_MGR::set_db_custom_dir(empty_dir));
    EXPECT_EQ(GFPDB_HELPER::get_flash_manager("MYQ1G", true, false), nullptr);
}

TEST_F(FlashDatabase, OneBadLineRefusesTheWholeFile) {
    const char* bad_files[] = {
        "GOOD 10 4096\nBAD 10\n",              // a field missing
        "GOOD 10 4096\nBAD 10 4096 extra\n",   // a field too many
        "GOOD 10 4096\nBAD ten 4096\n",        // no number
        "GOOD 10 4096\nBAD 10 0\n",            // no density
        "GOOD 10 4096\nBAD 10 0x1FFFFFFFFFFFFFFFF\n",  // past 64 bits
        "GOOD 10 4096\nGOOD 10 8192\n",        // a name twice
    };
    for (const char* text : bad_files) {
        // A valid directory is loaded first, so that the test can see what a refusal does to the
        // devices already defined.
        ASSERT_TRUE(GFPDB_MGR::set_db_custom_dir(custom_dir("OLD 10 4096\n")));
        msg_capture::clear();
        EXPECT_FALSE(GFPDB_MGR::set_db_custom_dir(custom_dir(text))) << text;
        // A refusal keeps neither the valid first line of the new file nor the devices of the old
        // one, so there is never a partly loaded set.
        EXPECT_EQ(GFPDB_HELPER::get_flash_manager("GOOD", true, false), nullptr) << text;
        EXPECT_EQ(GFPDB_HELPER::get_flash_manager("OLD", true, false), nullptr) << text;
        ASSERT_EQ(msg_capture::debug_lines().size(), 1u) << text;
        EXPECT_NE(msg_capture::debug_lines()[0].text.find("line 2"), std::string::npos) << text;
    }
    // One byte over 64 KiB is refused, exactly 64 KiB is accepted. The content is a single long
    // comment, so only its size can matter.
    EXPECT_FALSE(GFPDB_MGR::set_db_custom_dir(custom_dir(std::string(64 * 1024 + 1, '#'))));
    EXPECT_TRUE(GFPDB_MGR::set_db_custom_dir(custom_dir(std::string(64 * 1024, '#'))));
}

TEST_F(FlashDatabase, SettingsFileKeepsTheCustomDirectoryBetweenRuns) {
    // The folder is not created here, so the first save has to create it.
    const std::string file = fresh_path("settings") + "/gfpdb.ini";
    // Redirects the settings to a file of the test's own, which keeps the saves below away from
    // the user's settings.
    setenv("GFPDB_SETTINGS_FILE", file.c_str(), 1);
    EXPECT_EQ(GFPDB_MGR::settings_file_path(), file);
    EXPECT_EQ(GFPDB_MGR::get_custom_dir_from_ini(), "");  // no file yet

    // Written whole, folder created; the text comes back as written, blanks and "=" included.
    const std::string dir = " /p/my = dir ";
    EXPECT_TRUE(GFPDB_MGR::save_custom_dir_to_ini(dir, false));
    EXPECT_EQ(GFPDB_MGR::get_custom_dir_from_ini(), dir);
    // A second save replaces the value; the read must give the new one alone.
    EXPECT_TRUE(GFPDB_MGR::save_custom_dir_to_ini("/q", false));
    EXPECT_EQ(GFPDB_MGR::get_custom_dir_from_ini(), "/q");
    // A line break would smuggle a second line into the file: refused, the old file stays.
    EXPECT_FALSE(GFPDB_MGR::save_custom_dir_to_ini("/r\ncustom_dir=/evil", false));
    EXPECT_EQ(GFPDB_MGR::get_custom_dir_from_ini(), "/q");

    // Reading the file changes nothing by itself; setting the directory does.
    EXPECT_EQ(GFPDB_MGR::get_db_custom_dir(), "");
    const std::string custom = custom_dir("MYQ1G 10 4096\n");
    // The directory now in force is the one set here, although the settings file still names "/q":
    // the two are independent.
    GFPDB_MGR::set_db_custom_dir(custom);
    EXPECT_EQ(GFPDB_MGR::get_db_custom_dir(), custom);
    unsetenv("GFPDB_SETTINGS_FILE");
}
