// The integrity-check mode and the boot-information check.
#include "engine_fixture.h"

namespace
{
// Takes the bytes by value, so the sound original can be reused for the next fault. The length
// stays the same as long as the replacement ends within the data. A replacement with zero bytes
// needs a std::string built with an explicit length.
std::string patched(std::string bytes, std::size_t at, const std::string& replacement)
{
    return bytes.replace(at, replacement.size(), replacement);
}

// The reasons of the posted integrity errors, in order.
std::vector<std::string> integrity_reasons()
{
    // Every integrity message must open with this sentence. It is checked and cut off here, so the
    // rows list only the part that differs.
    const std::string lead = "The programming file integrity check failed. ";
    std::vector<std::string> reasons;
    for (const auto& message : msg_capture::messages())
    {
        EXPECT_EQ(message.kind, MSG_KIND_E);
        EXPECT_EQ(message.id, 20715u);
        EXPECT_EQ(message.text.compare(0, lead.size(), lead), 0) << message.text;
        reasons.push_back(message.text.substr(lead.size()));
    }
    return reasons;
}
} // namespace

using IntegrityCheck = EngineTest;

// Each row expects either no message at all or exactly one, so a fault must not be reported twice.
// The messages are the only account of the reason, since check_integrity itself returns just a
// bool.
TEST_F(IntegrityCheck, SoundFilesPassAndEveryFaultIsPostedWithItsReason)
{
    const std::string rbf = made("sound.rbf", {"--kind", "raw", "--device", "ZK1SG280LN2", "--payload-size", "70000"});
    const std::string flipped_payload = file("flipped.rbf");
    // One byte inside the 70000-byte payload is overwritten and the size stays the same, so only a
    // check of the contents can notice it.
    image_files::write_bytes(flipped_payload, patched(image_files::read_bytes(rbf), 40000, "\xA5"));
    // This type is still accepted, while the next higher one, 0x42444351, is refused and repeated
    // in the message. The two rows pin the upper limit.
    const std::string newest = made("newest.ccert", {"--kind", "ccert", "--ccert-type", "0x42444350", "--payload-size", "64"});
    const std::string too_new = made("too_new.ccert", {"--kind", "ccert", "--ccert-type", "0x42444351"});
    const std::string type_zero = made("zero.ccert", {"--kind", "ccert", "--ccert-type", "0"});
    // Too short to hold a 32-bit type, so the message reports the type as 0x00000000, the same as
    // for a certificate whose type really is zero.
    const std::string two_bytes = plain("two.ccert", std::string("\x7F\x4E", 2));
    const std::string raw_named_ccert = made("raw.ccert", {"--kind", "raw", "--device", "D"});
    const std::string corrupt_cert = file("corrupt.ccert");
    image_files::write_bytes(corrupt_cert, patched(image_files::read_bytes(newest), 20, "!"));
    const std::string missing = file("missing.rbf");
    const struct
    {
        std::string path;
        std::string reason; // "" passes; "*" stands for the bitstream tools' own sentence; % for the file name
    } cases[] = {
        {rbf, ""},
        {made("sound.cmf", {"--kind", "raw", "--device", "D", "--payload-size", "10"}), ""},
        {newest, ""},
        {too_new, "File '%' is corrupted or invalid or containing newer ccert type than this tool could support "
                  "(0x42444351). "},
        {type_zero, "File '%' is corrupted or invalid or containing newer ccert type than this tool could support "
                    "(0x00000000). "},
        {two_bytes, "File '%' is corrupted or invalid or containing newer ccert type than this tool could support "
                    "(0x00000000). "},
        {raw_named_ccert, "File '%' is corrupted or invalid or containing newer ccert type than this tool could "
                          "support (0x00000000). "},
        {plain("empty.rbf", ""), "File '%' is empty. "},
        {image_of("valid.pof", "QK3R040"), "File '%' contains an unsupported file extension. "},
        {missing, "Cannot find '" + FIO_PATH(missing).fullpath() +
                      "'. Make sure the file is located at the expected location or update the setting."},
        {flipped_payload, "*"},
        {corrupt_cert, "*"},
        {plain("foreign.rbf", "not a raw bitstream"), "*"},
    };
    for (const auto& c : cases)
    {
        // Drops the previous row's messages, so the reasons read below belong to this file alone.
        msg_capture::clear();
        const std::string name = FIO_PATH(c.path).filename();
        EXPECT_EQ(ZYD_UTIL::check_integrity(FIO_PATH(c.path)), c.reason.empty()) << name;
        const std::vector<std::string> reasons = integrity_reasons();
        if (c.reason.empty())
            EXPECT_TRUE(reasons.empty()) << name;
        else if (c.reason != "*")
        {
            std::string reason = c.reason;
            // The reason for the missing file already holds its full path and has no '%', so it is
            // left as it is.
            if (reason.find('%') != std::string::npos)
                reason.replace(reason.find('%'), 1, name);
            EXPECT_EQ(reasons, std::vector<std::string>{reason}) << name;
        }
        else
        {
            // Has to stop on a wrong count, because the next line reads the first reason. That
            // sentence names the file by its path as given, not by the bare file name used in the
            // other reasons.
            ASSERT_EQ(reasons.size(), 1u) << name;
            EXPECT_NE(reasons[0].find("File '" + c.path + "'"), std::string::npos) << reasons[0];
        }
    }
    EXPECT_TRUE(internal_errors().empty());
}

using BootInfoCheck = EngineTest;

TEST_F(BootInfoCheck, SizeLayoutAndContentsAreTestedInTurn)
{
    // Two 4K blocks, with the second section at 0x800. The names patched below lie 0xC into each
    // section: 0x40C in the first, 0x80C in the second.
    const std::string sound = made("boot.bin", {"--kind", "boot-info", "--section-offset", "0x800", "--size", "8192"});
    const std::string bytes = image_files::read_bytes(sound);
    const std::string FORMAT = "Invalid boot info file format.";
    // Packs an offset into four bytes, so patching at 0x408 overwrites just that field.
    const auto offset = [](std::uint32_t value) { return image_files::le(value, 4); };
    // The file ends at 0x2000, which bounds the offset rows. 0x2000 leaves no room, and 0x1FF8
    // starts inside but has only 8 bytes left. 0xFFFFFFF8 plus 8 is 0 in 32 bits, so a sum in that
    // width would look in range; the row requires it to be refused.
    const struct
    {
        const char* what;
        std::string bytes;
        std::string error; // "" passes; "*" the analysis's own sentence
    } cases[] = {
        {"the sound file", bytes, ""},
        {"one byte short", bytes.substr(0, 8191), "File size is 8191 bytes, which is not multiple of 4K bytes"},
        {"no magic", patched(bytes, 0, std::string(1, '\0')), FORMAT},
        {"no first marker", patched(bytes, 0x400, std::string(1, '\0')), FORMAT},
        {"names swapped", patched(patched(bytes, 0x40C, "DCIO"), 0x80C, std::string("CMF\0", 4)), FORMAT},
        {"first name in lower case", patched(bytes, 0x40C, "cmf"), FORMAT},
        {"second section at the end", patched(bytes, 0x408, offset(0x2000)), FORMAT},
        {"second section past the end", patched(bytes, 0x408, offset(0x3000)), FORMAT},
        {"second section's end past the end", patched(bytes, 0x408, offset(0x1FF8)), FORMAT},
        {"an offset that wraps in 32 bits", patched(bytes, 0x408, offset(0xFFFFFFF8)), FORMAT},
        {"a byte outside the layout", patched(bytes, 0x1000, "\x01"), "*"},
    };
    const std::string path = file("case.bin");
    for (const auto& c : cases)
    {
        image_files::write_bytes(path, c.bytes);
        msg_capture::clear();
        std::string error = "stale";
        EXPECT_EQ(ZYD_UTIL::check_boot_info(path, error), c.error.empty()) << c.what;
        if (c.error == "*")
        {
            // A change at 0x1000 leaves size, markers and names intact, so it gets past the layout
            // tests and is caught by the digest. Only this kind of failure also writes a debug
            // line, which repeats the error text.
            EXPECT_NE(error.find("digest does not match"), std::string::npos) << c.what << ": " << error;
            ASSERT_EQ(msg_capture::debug_lines().size(), 1u) << c.what;
            EXPECT_EQ(msg_capture::debug_lines()[0].text, "Zyd error: " + error);
            EXPECT_EQ(msg_capture::debug_lines()[0].level, 2);
        }
        else
        {
            EXPECT_EQ(error, c.error) << c.what;
            EXPECT_TRUE(msg_capture::debug_lines().empty()) << c.what;
        }
        // Unlike check_integrity, this check posts no message in any row; the caller gets the
        // reason through the error text.
        EXPECT_TRUE(msg_capture::messages().empty()) << c.what;
    }
    // An empty file and a missing one share one sentence, which repeats the path exactly as it was
    // passed in.
    for (const std::string& unreadable : {plain("empty.bin", ""), file("missing.bin")})
    {
        std::string error;
        EXPECT_FALSE(ZYD_UTIL::check_boot_info(unreadable, error));
        EXPECT_EQ(error, "Fail to read " + unreadable + " or the file is empty");
    }
}
