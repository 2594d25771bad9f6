/*
 * Builds a temporary folder for one conversion case, runs the program in it, and compares exit
 * status, output and the folder's files with what the case states. Fixtures are made by name in
 * the order listed, so one that needs another must come after it. The functions that return a
 * WRITTEN_FILE only pair a file name with a check; run_conversion_case calls the check once the
 * program has ended and the second snapshot is taken. Checks keep their working files in the
 * case's home folder, which the snapshots leave out.
 */
#include "conversion_case.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "hex_tools.h"
#include <regex>
#include <set>
#include <sstream>

#include "pgmio_container.h"
#include "process_runner.h"

namespace fs = std::filesystem;

namespace
{
// The fixture catalogue: how each name is made. An image's payload is byte i = i mod 256.
struct FIXTURE
{
    // A path relative to the case folder. Writing a file does not create its parent folder, so a
    // name such as custom/custom_flash_devices.txt needs the fixture "custom/" listed before it;
    // home/ is there from the start.
    std::string name;
    std::vector<std::string> mkimage; // arguments after "-o NAME"; empty: content
    std::string content;
    fs::perms mode = fs::perms::unknown; // unknown: as the umask gives it
};

// Options other than --payload-size and --periphery-size are passed on unchanged when a check
// rebuilds the expected bytes, so a change here alters the fixture and the expectation together.
const std::vector<std::string> IMAGE = {"--device", "ZK1SG280LN2", "--device-number", "3003", "--family", "23",
                                        "--prog-mode", "20", "--payload-size", "4096"};
const std::vector<std::string> RAW = {"--kind", "raw", "--device", "ZK1SG280LN2", "--device-number", "3003",
                                      "--payload-size", "4096"};

// The base is taken by value, so extending IMAGE or RAW for one fixture leaves the shared lists as
// they were.
std::vector<std::string> with(std::vector<std::string> base, const std::vector<std::string>& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// The JIC setup of boot.zyd with the secondary files given (their elements' text).
std::string boot_setup(const std::string& secondaries)
{
    // The secondaries go in as raw text just before flash_device_id, so they must be complete
    // elements with their own line ends. The setup names a.sof and boot.rbf, and a case that
    // converts it needs both as fixtures. BOOT_INFO runs from 0 to 0x4FFFF, which is 0x50000 bytes
    // or 320 KiB, and P1 is placed automatically.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">\n  <settings mode=\"ASX4\"/>\n"
           "  <bitstreams>\n    <bitstream id=\"Bitstream_1\">\n      <path>a.sof</path>\n    </bitstream>\n"
           "    <bitstream id=\"Bitstream_2\">\n      <path>boot.rbf</path>\n    </bitstream>\n  </bitstreams>\n"
           "  <assignments>\n    <assignment partition_id=\"BOOT_INFO\">\n"
           "      <bitstream_id>Bitstream_2</bitstream_id>\n    </assignment>\n"
           "    <assignment partition_id=\"P1\">\n      <bitstream_id>Bitstream_1</bitstream_id>\n"
           "    </assignment>\n  </assignments>\n  <flash_devices>\n    <flash_loader>ZK1SG280LN2</flash_loader>\n"
           "    <flash_device type=\"CFGQ128\" id=\"Flash_Device_1\">\n"
           "      <partition id=\"BOOT_INFO\" reserved=\"true\" fixed_s_addr=\"true\" s_addr=\"0x00000000\" "
           "e_addr=\"0x0004FFFF\" fixed_e_addr=\"true\"/>\n"
           "      <partition id=\"P1\" s_addr=\"auto\" e_addr=\"auto\"/>\n    </flash_device>\n"
           "  </flash_devices>\n  <output_files>\n    <output_file type=\"JIC\" name=\"boot_out\" directory=\".\">\n"
           + secondaries +
           "      <flash_device_id>Flash_Device_1</flash_device_id>\n    </output_file>\n  </output_files>\n"
           "</zyd>\n";
}

// An MBR layout of the flash type, in Active Serial x4 with the settings' further attributes,
// whose file-system entry ends at the last 32-bit address.
std::string past_flash_setup(const std::string& settings_attributes, const std::string& flash)
{
    // The attributes are joined directly to mode="ASX4", so a non-empty value must begin with a
    // space, as in " custom_db_dir=...". The second entry starts at 0x8000, right after the 32 KiB
    // MBR entry, and ends at 0xFFFFFFFF. On the 0x800000-byte custom flash the last address is
    // 0x7FFFFF, so the entry goes far past its end.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">\n  <settings mode=\"ASX4\"" + settings_attributes +
           "/>\n  <bitstreams>\n    <bitstream id=\"Bitstream_1\">\n      <path>a.sof</path>\n    </bitstream>\n  </bitstreams>\n"
           "  <flash_devices>\n    <flash_loader>ZK1SG280LN2</flash_loader>\n    <flash_device type=\"" + flash +
           "\" id=\"Flash_Device_1\">\n"
           "      <mbr id=\"MBR\" type=\"MBR\" s_addr=\"0x00000000\" e_addr=\"0x00007FFF\"/>\n"
           "      <mbr id=\"PARTITION_48 (LITTLEFS)\" type=\"0x48\" s_addr=\"0x00008000\" e_addr=\"0xFFFFFFFF\"/>\n"
           "    </flash_device>\n  </flash_devices>\n  <output_files>\n"
           "    <output_file type=\"JIC\" name=\"past_out\" directory=\".\">\n"
           "      <flash_device_id>Flash_Device_1</flash_device_id>\n    </output_file>\n  </output_files>\n</zyd>\n";
}

// The list is built on the first call and copies IMAGE and RAW, so that call must come after this
// file's constants are initialised. The check functions further down respect this: they capture
// fixture names and look them up only when the check runs, so they can be used to fill tables at
// start-up.
const std::vector<FIXTURE>& catalogue()
{
    static const std::vector<FIXTURE> fixtures = {
        {"a.sof", IMAGE, ""},
        {"b.sof", IMAGE, ""},
        {"cv.sof", with(IMAGE, {"--cvp", "--periphery-size", "1000"}), ""},
        {"hp.sof", with(IMAGE, {"--hps", "--periphery-size", "1000"}), ""},
        {"x17.sof", {"--device", "XK7A032", "--device-number", "3010", "--family", "73", "--prog-mode", "17"}, ""},
        {"a.pof", IMAGE, ""},
        {"a.pmsf", IMAGE, ""},
        {"a.rbf", RAW, ""},
        {"b.rbf", RAW, ""},
        {"r1.rbf", RAW, ""},
        {"r2.rbf", RAW, ""},
        {"r3.rbf", RAW, ""},
        {"r4.rbf", RAW, ""},
        {"r5.rbf", RAW, ""},
        {"r6.rbf", RAW, ""},
        // an older output, smaller than the one that replaces it
        {"out.rbf", {"--kind", "raw", "--device", "ZK1SG280LN2", "--device-number", "3003", "--payload-size", "100"}, ""},
        // older flash and map files, which a failed run keeps
        {"out.jic", {}, "an older flash file\n"},
        {"out.map", {}, "an older map\n"},
        // an image only its owner may write and its group may read
        {"g.sof", IMAGE, "", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
        // an HPS boot loader: 4 bytes at 0x00000010
        {"boot.hex", {}, ":040010001122334442\n:00000001FF\n"},
        {"empty.rbf", {}, ""},
        {"bad.rbf", {}, "not an image\n"},
        {"bad.sof", {}, "not an image\n"},
        {"a.txt", {}, "text\n"},
        {"a.cer", {}, "certificate\n"},
        {"b.cer", {}, "certificate\n"},
        {"b.pem", {}, "certificate\n"},
        {"k.txt", {}, "K1 0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef\n"},
        {"k1.vky", {}, "key 1\n"},
        {"k2.vky", {}, "key 2\n"},
        {"k3.vky", {}, "key 3\n"},
        {"k4.vky", {}, "key 4\n"},
        {"k5.vky", {}, "key 5\n"},
        {"k6.vky", {}, "key 6\n"},
        // setup files naming the image a.sof of the folder
        {"s.zyd", {}, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">\n  <bitstreams>\n"
                      "    <bitstream id=\"Bitstream_1\">\n      <path>a.sof</path>\n    </bitstream>\n  </bitstreams>\n"
                      "  <output_files>\n    <output_file type=\"RBF\" name=\"s_out\" directory=\".\">\n"
                      "      <bitstream_id>Bitstream_1</bitstream_id>\n    </output_file>\n  </output_files>\n</zyd>\n"},
        {"t.zyd", {}, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">\n  <output_files>\n"
                      "    <output_file type=\"RBF\" name=\"t_out\" directory=\".\">\n"
                      "      <bitstream_id>Bitstream_1</bitstream_id>\n    </output_file>\n  </output_files>\n</zyd>\n"},
        // an SVF output without file options
        {"svf.zyd", {}, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">\n  <bitstreams>\n"
                        "    <bitstream id=\"Bitstream_1\">\n      <path>a.sof</path>\n    </bitstream>\n  </bitstreams>\n"
                        "  <output_files>\n    <output_file type=\"SVF\" name=\"svf_out\" directory=\".\">\n"
                        "      <bitstream_id>Bitstream_1</bitstream_id>\n    </output_file>\n  </output_files>\n</zyd>\n"},
        // a flash file with its flash loader's helper image as a secondary file
        {"helper.zyd", {}, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">\n  <settings mode=\"ASX4\"/>\n"
                           "  <bitstreams>\n    <bitstream id=\"Bitstream_1\">\n      <path>a.sof</path>\n    </bitstream>\n"
                           "  </bitstreams>\n  <assignments>\n    <assignment partition_id=\"P1\">\n"
                           "      <bitstream_id>Bitstream_1</bitstream_id>\n    </assignment>\n  </assignments>\n"
                           "  <flash_devices>\n    <flash_loader>ZK1SG280LN2</flash_loader>\n"
                           "    <flash_device type=\"CFGQ128\" id=\"Flash_Device_1\">\n"
                           "      <partition id=\"P1\" s_addr=\"auto\" e_addr=\"auto\"/>\n    </flash_device>\n"
                           "  </flash_devices>\n  <output_files>\n    <output_file type=\"JIC\" name=\"helper_out\" directory=\".\">\n"
                           "      <secondary_file type=\"HELPER_RBF\" name=\"loader\"/>\n"
                           "      <flash_device_id>Flash_Device_1</flash_device_id>\n    </output_file>\n  </output_files>\n"
                           "</zyd>\n"},
        {"flash.opt", {}, "mode=ASX4\ndevice=CFGQ128\nflash_loader=ZK1SG280LN2\n"},
        // the MBR flash layout offered (hidden setting 19), and setups of a few lines whose file-system
        // entry ends at 0xFFFFFFFF, on a flash of the database and on a custom flash device of 8 MiB
        {"home/pgm_common.ini", {}, "encrypted_boolean.19 = on\n"},
        {"custom/custom_flash_devices.txt", {}, "MYQ64 10 0x800000\n"},
        {"past_flash.zyd", {}, past_flash_setup("", "CFGQ128")},
        {"past_custom_flash.zyd", {}, past_flash_setup(" custom_db_dir=\"custom\"", "MYQ64")},
        // a boot loader: one record of four bytes
        {"boot.hex", {}, ":0400000001020304F2\n:00000001FF\n"},
        // boot information of ZK1SG280LN2, and a setup that assigns it to the flash's BOOT_INFO
        // partition beside a.sof
        {"boot.rbf", {"--kind", "boot-info", "--device-number", "3003"}, ""},
        {"boot.zyd", {}, boot_setup("      <secondary_file type=\"MAP\" name=\"boot_out\"/>\n")},
        // a secondary file without a name takes the output file's
        {"twomaps.zyd", {}, boot_setup("      <secondary_file type=\"MAP\" name=\"o\"/>\n"
                                       "      <secondary_file type=\"MAP\" name=\"o2\"/>\n")},
        {"noname.zyd", {}, boot_setup("      <secondary_file type=\"MAP\" name=\"\"/>\n")},
        // an output file of two passes, its name dotted
        {"passes.zyd", {}, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zyd version=\"1\">\n  <bitstreams>\n"
                           "    <bitstream id=\"Bitstream_1\">\n      <path>a.sof</path>\n    </bitstream>\n"
                           "    <bitstream id=\"Bitstream_2\">\n      <path>b.sof</path>\n    </bitstream>\n  </bitstreams>\n"
                           "  <output_files>\n    <output_file type=\"RBF\" name=\"my.v1\" directory=\".\">\n"
                           "      <bitstream_id>Bitstream_1</bitstream_id>\n      <bitstream_id>Bitstream_2</bitstream_id>\n"
                           "    </output_file>\n  </output_files>\n</zyd>\n"},
    };
    return fixtures;
}

// The first entry with the name is returned, so the order of the catalogue matters if a name is
// repeated. The pointer goes into the static list and stays valid; a null result means an unknown
// name, which callers must test for.
const FIXTURE* find_fixture(const std::string& name)
{
    for (const FIXTURE& fixture : catalogue())
        if (fixture.name == name)
            return &fixture;
    return nullptr;
}

// For the helper runs that make fixtures or check results, not for the run being tested. HOME and
// the ini path point into the case folder, so the settings of whoever runs the tests stay out; the
// ini file is there only when the case lists it as a fixture.
PROCESS_RESULT run_in(const std::string& folder, const std::string& program, std::vector<std::string> arguments)
{
    PROCESS_REQUEST request;
    request.program = program;
    request.arguments = std::move(arguments);
    request.working_directory = folder;
    request.environment["HOME"] = folder + "/home";
    request.environment["PGM_COMMON_INI_FILE"] = folder + "/home/pgm_common.ini";
    return run_process(request);
}

// Runs a tool through the shell; its exit status.
int shell(const std::string& command) { return std::system(command.c_str()); }

// A file that cannot be opened reads as an empty string, the same as an empty file. Comparisons
// built on this cannot tell the two apart, which is why run_conversion_case tests for presence
// separately.
std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns nothing because the ASSERT macros need a void function. A failed assertion leaves only
// this function, so the caller has to look for a fatal failure itself. The special names are tried
// first, then links, then folders, and the catalogue last.
void make_fixture(const std::string& name, const std::string& folder)
{
    // A common data directory of the case's own: the schema, and helper images of the device.
    if (name == "data/")
    {
        // This name also ends in a slash, so it must be handled before the general folder rule
        // below, which would leave the data directory empty.
        fs::create_directories(folder + "/data/xsd");
        fs::create_directories(folder + "/data/helpers");
        fs::copy_file(ZYD_SCHEMA, folder + "/data/xsd/zyd.xsd");
        for (const char* helper : {"data/helpers/ZK1SG280LN2_0.rbf", "data/helpers/ZK1SG280LN2_2.rbf"})
        {
            const PROCESS_RESULT made = run_in(folder, ZYD_MKIMAGE, with({"-o", helper}, RAW));
            ASSERT_EQ(made.status, 0) << made.err;
        }
        return;
    }
    // A key-programming file of the key in k.txt for the image a.sof, both made before it.
    if (name == "k.ekp")
    {
        // The program under test makes this fixture itself, so if it cannot write key files the
        // case stops during its setup. key=K1 picks the entry that k.txt labels K1.
        const PROCESS_RESULT made = run_in(folder, VELMORA_ZYD, {"-c", "a.sof", name, "-o", "key_file=k.txt", "-o", "key=K1"});
        ASSERT_EQ(made.status, 0) << made.err;
        return;
    }
    // "link->target" makes a symbolic link, "link=>target" a hard link
    for (const char* arrow : {"->", "=>"})
        if (const auto at = name.find(arrow); at != std::string::npos)
        {
            // For "l.sof->a.sof" the arrow is at 5, so the link is the first 5 characters and the
            // target starts at 7, giving "l.sof" and "a.sof". A symbolic link stores the target as
            // written, so it resolves from the link's own folder and may dangle. A hard link needs
            // a target that already exists, resolved from the case folder.
            const fs::path link = folder + "/" + name.substr(0, at), target = name.substr(at + 2);
            if (arrow[0] == '-')
                fs::create_symlink(target, link);
            else
                fs::create_hard_link(folder / target, link);
            return;
        }
    // Reads the last character, so a fixture name must not be empty.
    if (name.back() == '/')
    {
        fs::create_directories(folder + "/" + name);
        return;
    }
    const FIXTURE* fixture = find_fixture(name);
    ASSERT_NE(fixture, nullptr) << "no fixture " << name;
    // The empty argument list decides this, not the content, so empty.rbf with neither gets a file
    // of zero bytes.
    if (fixture->mkimage.empty())
    {
        std::ofstream(folder + "/" + name, std::ios::binary) << fixture->content;
    }
    else
    {
        const PROCESS_RESULT made = run_in(folder, ZYD_MKIMAGE, with({"-o", name}, fixture->mkimage));
        ASSERT_EQ(made.status, 0) << name << ": " << made.err;
    }
    // The mode comes last, because a mode without write permission could otherwise keep the
    // content from being written. It replaces the permissions the umask gave.
    if (fixture->mode != fs::perms::unknown)
        fs::permissions(folder + "/" + name, fixture->mode);
}

// Every regular file below the folder by its relative name, the home folder left out.
std::map<std::string, std::string> snapshot(const std::string& folder)
{
    // Names are compared by prefix, so whatever starts with "home" is not watched. fs::relative
    // resolves symbolic links: a link to a file in the folder is recorded under its target's name,
    // and a dangling link is skipped as not being a regular file. Expected names in a case must
    // follow the same rule.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
    {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (name.rfind("home", 0) == 0 || !entry.is_regular_file())
            continue;
        files[name] = read_file(entry.path());
    }
    return files;
}

std::string with_folder(std::string text, const std::string& folder)
{
    // With the folder /tmp/case_ab12cd, "{DIR}/a.sof" becomes "/tmp/case_ab12cd/a.sof". The search
    // restarts at the beginning after each replacement, so the folder's own path must not contain
    // "{DIR}" or the loop would never end.
    for (std::size_t at; (at = text.find("{DIR}")) != std::string::npos;)
        text.replace(at, 5, folder);
    return text;
}

// The ZYD_ variables of the test's own environment never reach a case unless it sets them.
const char* const CASE_VARIABLES[] = {"ZYD_ALWAYS_ALLOW_SAVE_FILE", "ZYD_EXTRA_INFO", "ZYD_DEBUG_MESSAGES",
                                      "ZYD_SUPPRESSED_MESSAGES", "ZYD_DATA_DIR", "ZYD_MBR_ACCESS_CODE",
                                      "ZYD_ALLOW_ADDING_MBR"};
} // namespace

// The raw bitstream the image tool makes for an image fixture, in the case's home folder.
std::string expected_raw_bitstream(const std::string& folder, const std::string& image_fixture)
{
    const FIXTURE* fixture = find_fixture(image_fixture);
    // ADD_FAILURE is used since ASSERT cannot return a string. The empty result lets the calling
    // check finish, with the failure already recorded.
    if (fixture == nullptr || fixture->mkimage.empty())
    {
        ADD_FAILURE() << "no image fixture " << image_fixture;
        return "";
    }
    // The fixture's own arguments follow --kind raw, so device and payload are the same as in the
    // image. The result goes to home, where it cannot count as a file left behind.
    const PROCESS_RESULT made = run_in(folder, ZYD_MKIMAGE, with({"-o", "home/expected.rbf", "--kind", "raw"}, fixture->mkimage));
    EXPECT_EQ(made.status, 0) << made.err;
    return read_file(folder + "/home/expected.rbf");
}

WRITTEN_FILE raw_bitstream_of(const std::string& name, const std::string& image_fixture)
{
    // The names are captured by value, because the check runs long after this function has
    // returned. EXPECT_TRUE on the comparison keeps a mismatch from printing kilobytes of binary
    // data, which EXPECT_EQ would do.
    return {name, [name, image_fixture](const std::string& folder) {
                EXPECT_TRUE(read_file(folder + "/" + name) == expected_raw_bitstream(folder, image_fixture)) << name;
            }};
}

WRITTEN_FILE raw_part_of(const std::string& name, const std::string& image_fixture, bool periphery)
{
    // For cv.sof the payload size is 4096 and the split 1000. With periphery set, the expected
    // payload is bytes 0 to 999; without it, bytes 1000 to 4095, 3096 in all, the first being 1000
    // mod 256 = 232.
    return {name, [name, image_fixture, periphery](const std::string& folder) {
                const FIXTURE* fixture = find_fixture(image_fixture);
                ASSERT_TRUE(fixture != nullptr && !fixture->mkimage.empty()) << "no image fixture " << image_fixture;
                // The fixture's generated payload (byte i = i mod 256) cut where it says.
                std::vector<std::string> args = {"-o", "home/expected_part.rbf", "--kind", "raw"};
                // A fixture without --periphery-size leaves the split at 0, so its periphery part
                // is empty and the other part is the whole payload.
                std::uint64_t size = 0, split = 0;
                for (std::size_t i = 0; i < fixture->mkimage.size(); ++i)
                {
                    const std::string& option = fixture->mkimage[i];
                    // The two size options are left out of args and their values consumed by the
                    // extra ++i. The image tool refuses --payload together with --payload-size,
                    // and the cut payload is passed as a file below.
                    if (option == "--payload-size" || option == "--periphery-size")
                        (option == "--payload-size" ? size : split) = std::stoull(fixture->mkimage[++i]);
                    else
                        args.push_back(option);
                }
                std::string payload;
                for (std::uint64_t i = periphery ? 0 : split; i < (periphery ? split : size); ++i)
                    payload.push_back(static_cast<char>(i % 256));
                // The stream is a temporary, so it is flushed and closed at the end of this
                // statement, before the tool opens the file.
                std::ofstream(folder + "/home/part.bin", std::ios::binary) << payload;
                args.insert(args.end(), {"--payload", "home/part.bin"});
                const PROCESS_RESULT made = run_in(folder, ZYD_MKIMAGE, args);
                ASSERT_EQ(made.status, 0) << made.err;
                EXPECT_TRUE(read_file(folder + "/" + name) == read_file(folder + "/home/expected_part.rbf")) << name;
            }};
}

WRITTEN_FILE hex_records_of(const std::string& name, const std::string& image_fixture)
{
    return {name, [name, image_fixture](const std::string& folder) {
                const std::string hex = folder + "/" + name, back = folder + "/home/from_hex.bin";
                // The binary that objcopy writes begins at the lowest address in the hex file, so
                // this compares the data and not the base address. It must succeed before the
                // comparison, or there would be nothing valid to read back.
                ASSERT_EQ(shell("objcopy -I ihex -O binary '" + hex + "' '" + back + "'"), 0);
                EXPECT_TRUE(read_file(back) == expected_raw_bitstream(folder, image_fixture)) << name;
                // A second reader goes over the same records with its output thrown away; only its
                // exit status counts, so a file that one tool tolerates and the other refuses
                // still fails.
                EXPECT_EQ(shell(srec_cat_hex_to_binary(hex, 0, "/dev/null")), 0) << name;
            }};
}

WRITTEN_FILE text_file(const std::string& name, const std::string& content)
{
    // The content is compared exactly, line ends included, and {DIR} is not replaced here, unlike
    // in described and holding.
    return {name, [name, content](const std::string& folder) { EXPECT_EQ(read_file(folder + "/" + name), content); }};
}

WRITTEN_FILE same_as(const std::string& name, const std::string& other)
{
    return {name, [name, other](const std::string& folder) {
                EXPECT_TRUE(read_file(folder + "/" + name) == read_file(folder + "/" + other)) << name << " is not " << other;
            }};
}

WRITTEN_FILE setup_file(const std::string& name, std::vector<std::string> outputs)
{
    return {name, [name, outputs](const std::string& folder) {
                EXPECT_EQ(shell("xmllint --noout --schema '" ZYD_SCHEMA "' '" + folder + "/" + name + "' 2> /dev/null"), 0)
                    << name;
                std::map<std::string, std::string> first;
                // The outputs are saved before the setup is run again, because that run writes to
                // the same names. Reading them afterwards would compare the new files with
                // themselves.
                for (const std::string& output : outputs)
                    first[output] = read_file(folder + "/" + output);
                const PROCESS_RESULT again = run_in(folder, VELMORA_ZYD, {"-c", name});
                EXPECT_EQ(again.status, 0) << again.err;
                for (const std::string& output : outputs)
                    EXPECT_TRUE(read_file(folder + "/" + output) == first[output]) << output << " differs";
            }};
}

WRITTEN_FILE described(const std::string& name, const std::string& description)
{
    return {name, [name, description](const std::string& folder) {
                const PROCESS_RESULT info = run_in(folder, VELMORA_ZYD, {"-i", name});
                EXPECT_EQ(info.status, 0) << info.err;
                // The whole standard output must match, so an extra line fails. Use holding where
                // only parts of a text are known.
                EXPECT_EQ(info.out, with_folder(description, folder));
            }};
}

WRITTEN_FILE private_file(const std::string& name)
{
    return with_mode(name, fs::perms::owner_read | fs::perms::owner_write);
}

WRITTEN_FILE with_mode(const std::string& name, fs::perms mode)
{
    return {name, [name, mode](const std::string& folder) {
                // The mask limits the comparison to the nine read, write and execute bits, so
                // set-id and sticky bits do not count. Both sides have to be equal: a file that is
                // stricter than asked fails too.
                EXPECT_EQ(fs::status(folder + "/" + name).permissions() & fs::perms::all, mode) << name;
            }};
}

WRITTEN_FILE container_section(const std::string& name, const std::string& tag, const std::string& data)
{
    return {name, [name, tag, data](const std::string& folder) {
                PGMIO_CONTAINER_READER reader(folder + "/" + name);
                ASSERT_TRUE(reader.read()) << name << ": " << reader.get_error();
                // Comparing with a one-element list requires the tag to occur exactly once; a
                // missing section or a second one with the same tag fails even if the data is
                // right.
                EXPECT_EQ(reader.section_data(tag), std::vector<std::string>{data}) << name;
            }};
}

WRITTEN_FILE holding(const std::string& name, std::vector<std::string> texts)
{
    return {name, [name, texts](const std::string& folder) {
                const std::string content = read_file(folder + "/" + name);
                // Each text may stand anywhere, in any order, which suits files with parts that a
                // case cannot predict.
                for (const std::string& text : texts)
                    EXPECT_NE(content.find(with_folder(text, folder)), std::string::npos) << name << " lacks " << text;
            }};
}

WRITTEN_FILE played_svf(const std::string& name)
{
    // OpenOCD plays the file against a dummy adapter with no device behind it, so checks that
    // expect an identification cannot be relied on to match. The check accepts mismatches on those
    // lines and nowhere else, and requires the player to have gone through the complete file.
    return {name, [name](const std::string& folder) {
                const std::string path = folder + "/" + name, log = folder + "/home/openocd.log";
                // The file's commands, one a line, and the lines of its identification checks.
                std::istringstream lines(read_file(path));
                std::set<unsigned> identification;
                unsigned commands = 0, number = 0;
                std::string instruction_length;
                for (std::string line; std::getline(lines, line);)
                {
                    // Blank and comment lines count here but not in commands, because the player
                    // reports errors by line of the file. After "! note", an empty line and one
                    // SIR line, number is 3 and commands is 1. The totals agree only if each
                    // command takes one line.
                    ++number;
                    if (line.empty() || line[0] == '!')
                        continue;
                    ++commands;
                    if (line.rfind("SDR 32 TDI (00000000) TDO (", 0) == 0)
                        identification.insert(number);
                    // The first SIR line supplies the -irlen value that OpenOCD needs to declare
                    // the chip. In "SIR 10 TDI (006);" the next space is at 6, so substr(4, 2)
                    // gives "10".
                    if (instruction_length.empty() && line.rfind("SIR ", 0) == 0)
                        instruction_length = line.substr(4, line.find(' ', 4) - 4);
                }
                ASSERT_FALSE(instruction_length.empty()) << name;
                // With -ignore_error the playback continues after a failed comparison; otherwise
                // the first mismatch would end it and the command count below could not be
                // reached.
                ASSERT_EQ(shell("openocd -c 'adapter driver dummy' -c 'transport select jtag' -c 'jtag newtap chip tap "
                                "-irlen " + instruction_length + "' -c init -c 'svf -nil -ignore_error " + path +
                                "' -c shutdown > '" + log + "' 2>&1"),
                          0)
                    << read_file(log);
                const std::string played = read_file(log);
                std::smatch summary;
                ASSERT_TRUE(std::regex_search(played, summary,
                                              std::regex("svf file programmed \\w+ for (\\d+) commands with (\\d+) errors")))
                    << played;
                EXPECT_EQ(std::stoul(summary[1]), commands) << name << ": not every command was played";
                unsigned differing = 0;
                const std::regex check("tdo check error at line (\\d+)");
                for (auto it = std::sregex_iterator(played.begin(), played.end(), check); it != std::sregex_iterator(); ++it)
                {
                    ++differing;
                    EXPECT_EQ(identification.count(std::stoul((*it)[1])), 1u) << name << ": " << it->str();
                }
                // The player's error total must equal the mismatches found in its log, so an error
                // of another kind cannot hide behind the accepted ones.
                EXPECT_EQ(std::stoul(summary[2]), differing) << played;
            }};
}

// The lowest byte comes first: 3003 is 0x0BBB and gives BB 0B 00 00. The shifts fix the order, so
// it does not depend on the machine.
std::string le32(std::uint32_t value)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    return bytes;
}

// Sets only what the rows have in common. Wrapper, limits, environment, prepare step and written
// files keep their defaults until the caller changes them on the returned case.
CONVERSION_CASE row(std::string id, std::vector<std::string> fixtures, std::vector<std::string> arguments, int status,
                    std::string err, std::string out)
{
    CONVERSION_CASE c;
    c.id = std::move(id);
    c.fixtures = std::move(fixtures);
    c.arguments = std::move(arguments);
    c.status = status;
    c.err = std::move(err);
    c.out = std::move(out);
    return c;
}

void run_conversion_case(const CONVERSION_CASE& c, const std::string& base)
{
    // mkdtemp overwrites the six X characters in this string, so the final path is known only
    // after the call. The base is joined without a separator and must end in a slash for the
    // folder to lie inside it.
    std::string pattern = base + "case_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern;
    // The destructor removes the folder on each way out, including the early returns of failed
    // assertions and exceptions thrown by the filesystem calls.
    struct REMOVER
    {
        std::string folder;
        ~REMOVER() { fs::remove_all(folder); }
    } remover{folder};
    // Made before the fixtures, because some of them are files in home and the tools that make
    // others run with HOME set to it.
    fs::create_directories(folder + "/home");
    for (const std::string& fixture : c.fixtures)
    {
        make_fixture(fixture, folder);
        // The test asks about the whole running test, so a fatal failure from an earlier case in
        // the same test also stops this one here.
        if (testing::Test::HasFatalFailure())
            return;
    }
    // Runs before the first snapshot, so what it changes belongs to the starting state and is not
    // blamed on the program.
    if (c.prepare)
        c.prepare(folder);
    const std::map<std::string, std::string> before = snapshot(folder);

    PROCESS_REQUEST request;
    request.program = VELMORA_ZYD;
    if (!c.wrapper.empty())
    {
        // The wrapper becomes the program, and the real one turns into an argument after the
        // wrapper's own. For a wrapper {"w", "x"} and the argument "-c", the command is w x, the
        // program's path, then -c.
        request.program = c.wrapper.front();
        request.arguments.assign(c.wrapper.begin() + 1, c.wrapper.end());
        request.arguments.push_back(VELMORA_ZYD);
    }
    for (const std::string& argument : c.arguments)
        request.arguments.push_back(with_folder(argument, folder));
    // The order matters: the variables are cleared first, then the case's environment is applied
    // last, so a case can set any of them again and can even replace HOME.
    for (const char* variable : CASE_VARIABLES)
        request.environment[variable] = std::nullopt;
    request.environment["HOME"] = folder + "/home";
    request.environment["PGM_COMMON_INI_FILE"] = folder + "/home/pgm_common.ini";
    for (const auto& [name, value] : c.environment)
        request.environment[name] = with_folder(value, folder);
    request.working_directory = folder;
    if (c.file_size_limit != 0)
        request.file_size_limit = c.file_size_limit;
    request.timeout_seconds = c.timeout_seconds;
    if (c.memory_limit != 0)
        request.memory_limit = c.memory_limit;
    const PROCESS_RESULT result = run_process(request);

    EXPECT_FALSE(result.timed_out);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, with_folder(c.err, folder));
    // When a case lists single lines, its full expected output is not compared; the lines only
    // have to appear somewhere in the output.
    if (c.out_lines.empty())
    {
        EXPECT_EQ(result.out, with_folder(c.out, folder));
    }
    for (const std::string& line : c.out_lines)
        EXPECT_NE(result.out.find(with_folder(line, folder)), std::string::npos) << line << "\nin:\n" << result.out;
    // The error text was already compared in full, so this catches a case whose own expected text
    // contains an internal error.
    EXPECT_EQ(result.err.find("Internal Error"), std::string::npos);

    // Taken before the file checks run, since those may write to the folder themselves: setup_file
    // converts a second time.
    const std::map<std::string, std::string> after = snapshot(folder);
    std::map<std::string, const WRITTEN_FILE*> expected;
    for (const WRITTEN_FILE& file : c.written)
        expected[file.name] = &file;
    // Naming a file in written exempts it from this rule. The older out.rbf may therefore be
    // replaced by a case that lists it, while in a case that does not, it must keep its bytes.
    for (const auto& [name, bytes] : before)
        if (expected.count(name) == 0)
        {
            const auto now = after.find(name);
            EXPECT_TRUE(now != after.end() && now->second == bytes) << name << " was changed or removed";
        }
    for (const auto& [name, bytes] : after)
        EXPECT_TRUE(before.count(name) != 0 || expected.count(name) != 0) << name << " was left behind";
    // Goes through the list and not the map, because the map keeps one entry per name. Two checks
    // on the same file, such as its content and its mode, thus both run. An entry without a check
    // asks only that the file exists.
    for (const WRITTEN_FILE& file : c.written)
    {
        EXPECT_TRUE(after.count(file.name) != 0) << file.name << " was not written";
        if (after.count(file.name) != 0 && file.check)
            file.check(folder);
    }
}
