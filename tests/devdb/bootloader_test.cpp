// Embedding an HPS boot loader into a copy of an image container: the section it writes, the
// replacement of an earlier one, and that a refused or failed embedding leaves nothing behind.

#include "bitasm_mgr.h"
#include "devdb_image.h"
#include "file_size_limit.h"
#include "image_files.h"
#include "mkimage_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace image_files;

namespace {

// Two runs of data: 4 bytes at 0x00000010, then 2 bytes at 0x00020000 (an extended linear address).
const std::string BOOT_LOADER =
    ":040010001122334442\n"
    ":020000040002F8\n"
    ":02000000AABB99\n"
    ":00000001FF\n";

// The section holds one entry per run of data: a 4-byte address, an 8-byte length and the bytes.
// Here that is 0x10, 4, 11 22 33 44 and then 0x20000, 2, AA BB. The two runs are not joined and
// the gap between them is not filled.
const std::string BOOT_SECTION = section("HPSB", le(0x10, 4) + le(4, 8) + "\x11\x22\x33\x44" + le(0x20000, 4) +
                                                     le(2, 8) + "\xAA\xBB");

// The order of a directory iteration is unspecified, so the names are sorted to make the lists
// comparable.
std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a folder of its own with one image and one boot-loader file. Since nothing else
// is in there, listing the folder reveals a leftover copy or temporary file.
class BootLoader : public testing::Test {
protected:
    void SetUp() override {
        m_folder = fresh_path("folder");
        std::filesystem::create_directories(m_folder);
        m_input = m_folder + "/top.sof";
        m_output = m_folder + "/top_hps_auto.sof";
        m_boot = m_folder + "/boot.hex";
        ASSERT_EQ(run_mkimage({"-o", m_input, "--device", "ZK1SG280LN2", "--prog-mode", "20", "--payload-size", "100"}), 0);
        write_bytes(m_boot, BOOT_LOADER);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string m_folder, m_input, m_output, m_boot;
};

}  // namespace

TEST_F(BootLoader, TheCopyEndsInTheBootLoaderSection) {
    ASSERT_EQ(BITASM_MGR::embedded_bootloader_into_sof(m_input, m_output, m_boot), "");
    const std::string input = read_bytes(m_input), output = read_bytes(m_output);
    // The expected file is built from the input without its first 20 bytes, with the section added
    // behind and container() applied to the whole. The earlier content must therefore stay
    // unchanged and in order, with the new section last.
    EXPECT_EQ(output, container(input.substr(20) + BOOT_SECTION));
    DEVDB_IMAGE_INFO info;
    std::string reason;
    ASSERT_TRUE(DEVDB_IMAGE::read_info(m_output, info, reason)) << reason;
    EXPECT_EQ(info.device_name, "ZK1SG280LN2");

    // Embedding into the copy again replaces its section instead of adding a second.
    const std::string again = m_folder + "/again.sof";
    // The input is now a file that already has the section. Equal bytes below prove the
    // replacement, as a second section would make the file longer.
    ASSERT_EQ(BITASM_MGR::embedded_bootloader_into_sof(m_output, again, m_boot), "");
    EXPECT_EQ(read_bytes(again), output);
    EXPECT_EQ(files_in(m_folder), (std::vector<std::string>{"again.sof", "boot.hex", "top.sof", "top_hps_auto.sof"}));
}

TEST_F(BootLoader, RefusedInputsLeaveNothingBehind) {
    const std::string raw = m_folder + "/raw.rbf", bad_hex = m_folder + "/bad.hex", empty_hex = m_folder + "/empty.hex";
    ASSERT_EQ(run_mkimage({"-o", raw, "--kind", "raw", "--device", "ZK1SG280LN2"}), 0);
    write_bytes(bad_hex, ":040010001122334443\n:00000001FF\n");
    write_bytes(empty_hex, ":00000001FF\n");
    const struct {
        const char* name;
        std::string input, output, boot;
        std::string reason_part;
    } cases[] = {
        {"a raw bitstream", raw, m_folder + "/out.sof", m_boot, "no image container"},
        {"a bad checksum", m_input, m_folder + "/out.sof", bad_hex, "line 1"},
        {"no boot-loader data", m_input, m_folder + "/out.sof", empty_hex, "holds no data"},
        {"a missing boot loader", m_input, m_folder + "/out.sof", m_folder + "/none.hex", "none.hex"},
        {"a missing input", m_folder + "/none.sof", m_folder + "/out.sof", m_boot, "none.sof"},
        {"an output folder that does not exist", m_input, m_folder + "/no/out.sof", m_boot, "no/out.sof"},
    };
    // Taken after the extra inputs are written, so a difference later can only come from the
    // embedding.
    const auto before = files_in(m_folder);
    for (const auto& c : cases) {
        const std::string reason = BITASM_MGR::embedded_bootloader_into_sof(c.input, c.output, c.boot);
        EXPECT_NE(reason.find(c.reason_part), std::string::npos) << c.name << ": " << reason;
        EXPECT_EQ(files_in(m_folder), before) << c.name;
    }
}

TEST_F(BootLoader, AWriteThatFailsMidwayLeavesNeitherCopyNorTemporaryFile) {
    std::string reason;
    {
        // The payload alone is 100 bytes, so a limit of 16 stops the copy partway. The block ends
        // the guard's life before the results are checked, and the reason is declared outside it
        // to survive.
        const FILE_SIZE_LIMIT limit(16);
        ASSERT_TRUE(limit.set());
        reason = BITASM_MGR::embedded_bootloader_into_sof(m_input, m_output, m_boot);
    }
    EXPECT_NE(reason.find("top_hps_auto.sof"), std::string::npos) << reason;
    EXPECT_EQ(files_in(m_folder), (std::vector<std::string>{"boot.hex", "top.sof"}));
}

// The copy is written as any output: embedded in place the image keeps its mode, and an output
// that is a symbolic link has the file it points to replaced.
TEST_F(BootLoader, InPlaceTheImageKeepsItsModeAndALinkKeepsPointing) {
    // Worked out before the embedding, which overwrites the input.
    const std::string embedded = container(read_bytes(m_input).substr(20) + BOOT_SECTION);
    namespace fs = std::filesystem;
    // Mode 0640 differs from the usual mode of a new file, so a copy that merely took the default
    // would be noticed.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(m_input, mode);
    ASSERT_EQ(BITASM_MGR::embedded_bootloader_into_sof(m_input, m_input, m_boot), "");
    EXPECT_EQ(read_bytes(m_input), embedded);
    EXPECT_EQ(fs::status(m_input).permissions(), mode);

    const std::string link = m_folder + "/link.sof", real = m_folder + "/real.sof";
    write_bytes(real, "older");
    // The target is relative and is resolved from the link's own folder.
    fs::create_symlink("real.sof", link);
    // The input already holds the section from the first half of the test. Embedding replaces it,
    // so the expected bytes are the same as before.
    ASSERT_EQ(BITASM_MGR::embedded_bootloader_into_sof(m_input, link, m_boot), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_bytes(real), embedded);
    EXPECT_EQ(files_in(m_folder), (std::vector<std::string>{"boot.hex", "link.sof", "real.sof", "top.sof"}));
}
