// The raw bitstream, compact certificate and boot-information forms: written by the image tool,
// read back, and verified by the bitstream tools.

#include "bitasm_mgr.h"
#include "devdb_forms.h"
#include "devdb_image.h"
#include "image_files.h"
#include "mkimage_run.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace image_files;

namespace {

// Takes the string by value, so the caller's bytes stay sound and can serve for the next damage.
// XOR with 1 always changes the byte; at must lie inside the string.
std::string flipped(std::string bytes, size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
}

// The SHA-256 of the file's first size bytes as coreutils computes it, in hexadecimal.
std::string sha256sum_of_start(const std::string& path, uint64_t size) {
    // The digest comes from an outside program, so the expected value does not depend on the code
    // under test. The path stands in single quotes and must not hold one itself.
    const std::string command = "head -c " + std::to_string(size) + " '" + path + "' | sha256sum";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    char hex[65] = {};
    // sha256sum prints 64 hexadecimal digits and then the input's name; reading just 64 leaves the
    // name out. A failed pipe or an empty answer gives a shorter string, which cannot equal a
    // digest.
    const size_t got = std::fread(hex, 1, 64, pipe);
    pclose(pipe);
    return std::string(hex, got);
}

// Lower case, to compare equal with sha256sum's output: byte 0x9A gives "9a".
std::string hex_of(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // The unsigned loop variable keeps bytes from 0x80 up from becoming negative indexes into
    // digits.
    for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 0xF]};
    return hex;
}

// An empty answer means the file passed; otherwise it is the reason, which the tests search for
// its cause and the path.
std::string integrity(const std::string& path) { return BITASM_MGR::check_bitstream_integrity(path, 1); }

// Keeps only the reason, empty for a sound file; tests that need the parsed data or the form call
// analyze_bitstream themselves.
std::string analysis(const std::string& path) {
    std::vector<BITASM_DATA> data;
    BITASM_BITSTREAM_INFO info;
    return BITASM_MGR::analyze_bitstream(path, data, info);
}

}  // namespace

// The digest's 32 bytes end the file and cover everything before them, its own section header
// included. The test checks this against sha256sum first and only then asks the two bitstream
// tools, so an error shared by writer and checker would still show.
TEST(RawBitstream, ReadsBackLikeAnImageWithItsDigestLast) {
    const std::string path = fresh_path("a.rbf");
    ASSERT_EQ(run_mkimage({"-o", path, "--kind", "raw", "--device", "ZK1SG280LN2", "--device-number", "3003",
                           "--prog-mode", "13", "--provision", "--payload-size", "5000"}),
              0);
    DEVDB_IMAGE_INFO info;
    std::string reason;
    ASSERT_TRUE(DEVDB_IMAGE::read_info(path, info, reason)) << reason;
    EXPECT_EQ(info.kind, DEVDB_IMAGE_KIND_RAW_BITSTREAM);
    EXPECT_EQ(info.device_name, "ZK1SG280LN2");
    EXPECT_EQ(info.device_number, 3003u);
    EXPECT_EQ(info.prog_mode, 13u);
    EXPECT_EQ(info.option_flags, DEVDB_IMAGE_OPTION_PROVISION);
    ASSERT_TRUE(info.payload && info.digest);
    EXPECT_EQ(info.payload->size, 5000u);
    const std::string bytes = read_bytes(path);
    EXPECT_EQ(info.digest->offset + 32, bytes.size());
    EXPECT_EQ(sha256sum_of_start(path, bytes.size() - 32), hex_of(bytes.substr(bytes.size() - 32)));
    EXPECT_EQ(integrity(path), "");
    EXPECT_EQ(analysis(path), "");
}

// Three refusals: no digest, a digest ahead of the data, and a digest one byte short of 32.
TEST(RawBitstream, ReaderRefusesAMissingOrMisplacedDigest) {
    const std::string path = fresh_path("bad.rbf");
    const std::string data = section("DATA", "payload");
    const std::string digest = section("SHA2", std::string(32, 'x'));
    // The size field counts the whole file: 8 bytes of magic, 4 of version and 8 of size make the
    // 20. With the 19-byte data section alone it holds 39.
    const auto raw = [](const std::string& sections) { return "ZYDRAWBS" + le(1, 4) + le(20 + sections.size(), 8) + sections; };
    const std::string cases[] = {raw(data), raw(digest + data), raw(data + section("SHA2", std::string(31, 'x')))};
    for (const std::string& bytes : cases) {
        write_bytes(path, bytes);
        DEVDB_IMAGE_INFO info;
        std::string reason;
        EXPECT_FALSE(DEVDB_IMAGE::read_info(path, info, reason));
        EXPECT_NE(reason.find(path), std::string::npos) << reason;
    }
}

// The sound files are checked first, so that each later refusal can only come from the damage done
// to a copy.
TEST(BitstreamIntegrity, SoundFormsPassAndEveryDamageIsNamed) {
    const std::string rbf = fresh_path("sound.rbf"), ccert = fresh_path("sound.ccert"), sof = fresh_path("a.sof");
    ASSERT_EQ(run_mkimage({"-o", rbf, "--kind", "raw", "--device", "D", "--payload-size", "4096"}), 0);
    ASSERT_EQ(run_mkimage({"-o", ccert, "--kind", "ccert", "--ccert-type", "0x42444350", "--payload-size", "100"}), 0);
    ASSERT_EQ(run_mkimage({"-o", sof, "--device", "D", "--payload-size", "4096"}), 0);
    EXPECT_EQ(integrity(rbf), "");
    EXPECT_EQ(integrity(ccert), "");
    const std::string damaged = fresh_path("damaged");
    const std::string raw_bytes = read_bytes(rbf), cert_bytes = read_bytes(ccert);
    // The offsets pick the part that is hit. The last 32 bytes of the raw bitstream are the digest
    // and the 12 before them its section header, so 100 bytes from the end is payload, while the
    // very last byte belongs to the digest.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"one payload byte", flipped(raw_bytes, raw_bytes.size() - 100), "digest does not match"},
        {"the digest", flipped(raw_bytes, raw_bytes.size() - 1), "digest does not match"},
        {"a cut raw bitstream", raw_bytes.substr(0, raw_bytes.size() - 1), "truncated"},
        {"a certificate body", flipped(cert_bytes, 20), "digest does not match"},
        {"a cut certificate", cert_bytes.substr(0, cert_bytes.size() - 1), "room for"},
        {"a certificate header", cert_bytes.substr(0, 20), "truncated"},
        {"an image", read_bytes(sof), "neither"},
        {"foreign bytes", "not a bitstream at all", "neither"},
        {"an empty file", "", "neither"},
    };
    // All cases share one path, rewritten each time. The reason must give both the cause and the
    // path, since a caller may show nothing else.
    for (const auto& c : cases) {
        write_bytes(damaged, c.bytes);
        const std::string reason = integrity(damaged);
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        EXPECT_NE(reason.find(damaged), std::string::npos) << c.what << ": " << reason;
    }
    // fresh_path only makes up the name and removes any old file, so nothing exists there.
    EXPECT_NE(integrity(fresh_path("missing.rbf")).find("cannot be read"), std::string::npos);
    // The file itself is sound; the refusal comes from the second argument, 2 in place of the 1
    // that integrity passes.
    EXPECT_NE(BITASM_MGR::check_bitstream_integrity(rbf, 2), "");
}

// Writes the form twice, without and with a device number, checks the bytes at fixed offsets, then
// damages the same bytes to see the analysis fail.
TEST(BootInfo, WrittenLayoutAndDigestAreAnalysedSound) {
    const std::string path = fresh_path("boot.bin");
    ASSERT_EQ(run_mkimage({"-o", path, "--kind", "boot-info", "--section-offset", "0x800", "--size", "8192"}), 0);
    // Starts at a number neither file names, so the 3003 below must come from the second file.
    uint32_t device = 7;
    EXPECT_FALSE(DEVDB_FORMS::read_boot_info_device(path, device)) << "no device named";
    ASSERT_EQ(run_mkimage({"-o", path, "--kind", "boot-info", "--section-offset", "0x800", "--size", "8192",
                           "--device-number", "3003"}),
              0);
    EXPECT_TRUE(DEVDB_FORMS::read_boot_info_device(path, device));
    EXPECT_EQ(device, 3003u);
    const std::string bytes = read_bytes(path);
    ASSERT_EQ(bytes.size(), 8192u);
    EXPECT_EQ(bytes.substr(0, 4), le(0x62294895, 4));
    EXPECT_EQ(bytes.substr(0x400, 4), le(0x97566593, 4));
    EXPECT_EQ(bytes.substr(0x404, 4), le(3003, 4));
    EXPECT_EQ(bytes.substr(0x408, 4), le(0x800, 4));
    // The explicit length 4 keeps the closing NUL, which a plain literal would drop from the
    // comparison.
    EXPECT_EQ(bytes.substr(0x40C, 4), std::string("CMF\0", 4));
    // The second section starts where --section-offset put it, with the same four bytes as the one
    // at 0x400.
    EXPECT_EQ(bytes.substr(0x800, 4), le(0x97566593, 4));
    EXPECT_EQ(bytes.substr(0x80C, 4), "DCIO");
    // The digest covers the first 8160 of the 8192 bytes, padding included.
    EXPECT_EQ(sha256sum_of_start(path, 8192 - 32), hex_of(bytes.substr(8192 - 32)));
    std::vector<BITASM_DATA> data;
    BITASM_BITSTREAM_INFO info;
    EXPECT_EQ(BITASM_MGR::analyze_bitstream(path, data, info), "");
    EXPECT_EQ(info.form, "boot information");
    EXPECT_EQ(info.size, 8192u);
    EXPECT_TRUE(data.empty());
    // Offset 0x1000 lies past both section headers and before the digest, so only the digest can
    // tell the change.
    write_bytes(path, flipped(bytes, 0x1000));
    EXPECT_NE(analysis(path).find("digest does not match"), std::string::npos);
    // 4128 bytes are no multiple of 4096, and the reason has to mention that number.
    write_bytes(path, bytes.substr(0, 4096 + 32));
    EXPECT_NE(analysis(path).find("4096"), std::string::npos);
    // Boot information is no bitstream for the integrity check.
    write_bytes(path, bytes);
    EXPECT_NE(integrity(path).find("neither"), std::string::npos);
}

TEST(Mkimage, KindsRefuseOptionsOfOtherKindsAndBadLayouts) {
    const std::string path = fresh_path("bad");
    const std::vector<std::vector<std::string>> cases = {
        {"-o", path, "--kind", "pof"},                                      // no such kind
        {"-o", path, "--ccert-type", "3"},                                  // a certificate option for an image
        {"-o", path, "--kind", "raw", "--section-offset", "0x800"},         // a boot-info option for a raw bitstream
        {"-o", path, "--kind", "ccert", "--device", "D"},                   // an image option for a certificate
        {"-o", path, "--kind", "ccert", "--provision"},
        {"-o", path, "--kind", "boot-info", "--payload-size", "10"},        // boot information has no payload
        {"-o", path, "--kind", "boot-info", "--size", "8191"},              // no multiple of 4096
        {"-o", path, "--kind", "boot-info", "--section-offset", "0x40C"},   // overlaps the first section
        {"-o", path, "--kind", "boot-info", "--section-offset", "0xFF0", "--size", "4096"},  // no room for the digest
        {"-o", path, "--kind", "boot-info", "--section-offset", "0x800", "--size", "0x200000"},  // past 1 MiB
        {"-o", path, "--kind", "ccert", "--ccert-type", "0x100000000"},     // past 32 bits
    };
    // Exit codes 1 and 2 both count as a refusal; 0 or a crash does not.
    for (const auto& args : cases) {
        const int code = run_mkimage(args);
        EXPECT_TRUE(code == 1 || code == 2) << args.back() << " gave " << code;
        // read_bytes gives an empty string for an absent file too, so this holds whether the tool
        // made no file or left an empty one.
        EXPECT_TRUE(read_bytes(path).empty()) << args.back();
    }
    // The section takes 16 bytes and the digest 32: 0xFD0 is 4048, and 4048 + 48 is exactly 4096.
    // The refused 0xFF0 above leaves no byte for the digest.
    ASSERT_EQ(run_mkimage({"-o", path, "--kind", "boot-info", "--section-offset", "0xFD0"}), 0);
    EXPECT_EQ(read_bytes(path).size(), 4096u);  // the smallest size that holds it
}
