// The writers' output side: hexadecimal records read back by objcopy and srec_cat, tabular
// text, the output container and its reader, a page's raw bitstream (as the image tool writes
// it, encrypted, signed), attestation chains read by openssl, and failed output files.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "devdb_image.h"
#include "hex_tools.h"
#include "image_files.h"
#include "made_image.h"
#include "msg_capture.h"
#include "pgmio_attest_root_bin_writer.h"
#include "pgmio_container.h"
#include "pgmio_hex_encoder.h"
#include "pgmio_image_source.h"
#include "pgmio_non_vol_encryption.h"
#include "pgmio_output_file.h"
#include "standin_journal.h"

namespace
{
// The value is whatever std::system returns, so callers compare it with 0 and nothing else. The
// redirection is appended to the end of the command, so in a pipeline it covers the last command,
// whose status is also the one that counts.
int run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// The i / 251 term keeps the bytes from repeating every 256: with seed 7, byte 0 is 7 and byte 256
// is 8, where i * 31 alone would bring back 7. Byte 65536 is 12, so data displaced by 256 bytes or
// by 64 KiB shows up in a comparison.
std::string pattern(std::size_t size, unsigned seed = 7)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + seed + i / 251) & 0xFF);
    return bytes;
}

// Counts everything in the file's folder, so a leftover temporary file is noticed without its name
// being known. The folder must exist, since directory_iterator throws otherwise.
std::size_t entries_beside(const std::string& path)
{
    const auto folder = std::filesystem::path(path).parent_path();
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

// With up false, start is the address of the last byte, and first_address works out where the
// first one goes. The result is false for a range that does not fit as well as for a failed finish
// or close.
bool write_hex(const std::string& path, const std::string& data, std::uint32_t start, bool up)
{
    std::uint32_t first = 0;
    // Leaving before the output file is constructed means that a refused range touches no file.
    if (!PGMIO_HEX_ENCODER::first_address(start, up, data.size(), first))
        return false;
    PGMIO_OUTPUT_FILE out(path);
    PGMIO_HEX_ENCODER hex(out, first, data.size());
    // Odd pieces, so records are assembled across writes.
    for (std::size_t at = 0; at < data.size(); at += 1000)
        hex.write(data.data() + at, std::min<std::size_t>(1000, data.size() - at));
    // The encoder writes into the output file, so it is finished while the file is still open; a
    // failed finish skips the close.
    return hex.finish() && out.close();
}

// The payload of an encrypted bitstream, decrypted by the key library with the IV rule of the
// writer's README: chunk k's IV is the first 8 bytes of SHA-256(base IV, k little-endian).
std::string decrypt(const std::string& payload, const std::string& key, unsigned key_bits, const std::string& base_iv,
                    std::uint64_t plain_size);
} // namespace

// Two independent tools decode the same records, so a misreading that the encoder shares with one
// of them would still show in the other.
TEST(HexEncoder, ObjcopyAndSrecCatReadBackTheBytes)
{
    const struct
    {
        const char* what;
        std::uint32_t start;
        // With false the data end at start: 100000 bytes down to 0x00FFFFFF begin at 0x00FE7960.
        bool up;
        std::size_t size;
        std::uint32_t first; // the address of the first byte
    } cases[] = {
        {"from 0, across two 64 KiB boundaries", 0, true, 140000, 0},
        {"high start, unaligned", 0x12345677, true, 70001, 0x12345677},
        {"counting down to a high address", 0x00FFFFFF, false, 100000, 0x00FFFFFF - 100000 + 1},
        {"counting down to 0 with one byte", 0, false, 1, 0},
    };
    for (const auto& c : cases)
    {
        const std::string data = pattern(c.size), hex = image_files::fresh_path("out.hexout");
        ASSERT_TRUE(write_hex(hex, data, c.start, c.up)) << c.what;
        const std::string text = image_files::read_bytes(hex);
        // The end record and its line feed are 12 characters, so comparing the last 12 also proves
        // that nothing follows the record.
        EXPECT_EQ(text.substr(text.size() - 12), ":00000001FF\n") << c.what;
        // One extended address record per 64 KiB segment the data touch (none for segment 0).
        const std::uint32_t last = c.first + static_cast<std::uint32_t>(c.size - 1);
        std::size_t extended = 0;
        // The colon is part of the searched text because it occurs only at the start of a record;
        // the same digits inside a record's data are not counted.
        for (std::size_t at = text.find(":02000004"); at != std::string::npos; at = text.find(":02000004", at + 1))
            ++extended;
        // 140000 bytes from 0 end at 0x222DF, which gives 2 - 0 + 0 = 2 records. The unaligned
        // start ends at 0x123567E7 and gives 0x1235 - 0x1234 + 1 = 2, because its first segment is
        // not 0 and needs a record too. The single byte at 0 gives none.
        EXPECT_EQ(extended, (last >> 16) - (c.first >> 16) + ((c.first >> 16) != 0 ? 1 : 0)) << c.what;

        const std::string by_objcopy = hex + ".objcopy", by_srec_cat = hex + ".srec_cat";
        // objcopy starts binary output at the lowest address that holds data, so the high starts
        // produce no leading fill and the result can be compared with the data directly.
        ASSERT_EQ(run("objcopy -I ihex -O binary " + hex + " " + by_objcopy), 0) << c.what;
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both long byte strings into
        // the test log.
        EXPECT_TRUE(image_files::read_bytes(by_objcopy) == data) << c.what;
        ASSERT_EQ(run(srec_cat_hex_to_binary(hex, c.first, by_srec_cat)), 0) << c.what;
        EXPECT_TRUE(image_files::read_bytes(by_srec_cat) == data) << c.what;
    }

    std::uint32_t first = 0;
    // 17 bytes from 0xFFFFFFF0 would end at 0x100000000, one past the 32-bit range, while 16 end
    // exactly at 0xFFFFFFFF. Counting down from 15, 17 bytes would have to begin at -1.
    EXPECT_FALSE(PGMIO_HEX_ENCODER::first_address(0xFFFFFFF0, true, 17, first)) << "past 4 GiB";
    EXPECT_TRUE(PGMIO_HEX_ENCODER::first_address(0xFFFFFFF0, true, 16, first));
    EXPECT_FALSE(PGMIO_HEX_ENCODER::first_address(15, false, 17, first)) << "below address 0";
}

// The comma after the sixteenth number stays in front of the line break, since more bytes follow;
// the last number of the file has no comma.
TEST(TtfEncoder, DecimalBytesSixteenALine)
{
    const std::string path = image_files::fresh_path("out.ttf");
    {
        PGMIO_OUTPUT_FILE out(path);
        PGMIO_TTF_ENCODER ttf(out);
        std::string data;
        // The values run from 0 to 17 * 15 = 255, which covers one, two and three digits. Those
        // above 127 would come out negative if a byte were taken as a signed char.
        for (int i = 0; i < 18; ++i)
            data.push_back(static_cast<char>(i * 15));
        // The first line is full after the 11th byte of the second write, so the encoder has to
        // carry its column from one write to the next.
        ttf.write(data.data(), 5);
        ttf.write(data.data() + 5, 13);
        ASSERT_TRUE(ttf.finish() && out.close());
    }
    EXPECT_EQ(image_files::read_bytes(path),
              "0,15,30,45,60,75,90,105,120,135,150,165,180,195,210,225,\n240,255\n");
}

TEST(OutputContainer, ReaderListsWhatWasWrittenAndRefusesAChangedByte)
{
    using namespace pgmio_container;
    const std::string path = image_files::fresh_path("out.pof"), data = pattern(300000);
    PGMIO_CONTAINER_WRITER writer;
    writer.add(TAG_OUTPUT_TYPE, u32_bytes(5));
    writer.add(TAG_DEVICE_NAME, "CFGQ128");
    writer.add(TAG_METADATA, "flash_device=CFGQ128\nflash_loader=none\n");
    // A region's payload is its name, a number, the first and last address, the data size and then
    // the data. The last address is inclusive: 0x10000 + 300000 - 1 = 0x593DF.
    std::string region;
    put_text(region, "P1");
    put_u32(region, 10);
    put_u32(region, 0x10000);
    put_u32(region, 0x10000 + 300000 - 1);
    put_u64(region, data.size());
    // The section's size is stated up front, and the two writes of the callback add up to it. The
    // callback holds region and data by reference, so both must stay alive and unchanged until the
    // writer has written the file.
    writer.add_streamed(TAG_REGION, region.size() + data.size(), [&](PGMIO_SINK& sink) {
        sink.write(region);
        sink.write(data);
        return true;
    });
    {
        PGMIO_OUTPUT_FILE out(path);
        ASSERT_TRUE(writer.write(out) && out.close());
    }
    // The writer can tell the whole file's size, streamed section included, and it has to match
    // what reached the disk.
    EXPECT_EQ(std::filesystem::file_size(path), writer.size());

    PGMIO_CONTAINER_READER reader(path);
    ASSERT_TRUE(reader.read()) << reader.get_error();
    EXPECT_EQ(reader.output_type(), 5u);
    EXPECT_EQ(reader.metadata().at("flash_loader"), "none");
    ASSERT_EQ(reader.regions().size(), 1u);
    EXPECT_EQ(reader.regions()[0].name, "P1");
    EXPECT_EQ(reader.regions()[0].end, 0x10000u + 300000 - 1);
    std::string reason;
    // The comma expression first writes the bare data to a file and then yields its path. The
    // expected digest thus covers the 300000 data bytes alone, without the fields that precede
    // them in the section.
    EXPECT_EQ(reader.regions()[0].data_sha256,
              pgmio_hex_text(pgmio_file_digest((image_files::write_bytes(path + ".data", data), path + ".data"),
                                               PGMIO_DIGEST_SINK::SHA256, reason)));
    // An image reader takes it as an image of its device.
    DEVDB_IMAGE_INFO info;
    ASSERT_TRUE(DEVDB_IMAGE::read_info(path, info, reason)) << reason;
    EXPECT_EQ(info.device_name.value_or(""), "CFGQ128");

    std::string bytes = image_files::read_bytes(path);
    // Flipping one bit leaves the file's length as it was, so a length check could not notice it.
    // The same reader object is used again and has to read the file afresh.
    bytes[bytes.size() / 2] ^= 1;
    image_files::write_bytes(path, bytes);
    EXPECT_FALSE(reader.read());
    EXPECT_NE(reader.get_error().find("digest"), std::string::npos) << reader.get_error();
}

// The raw bitstream of an image is what the image tool writes as a raw bitstream of the same
// device and payload; a raw bitstream is its own.
TEST(PageBitstream, ImageAndRawInputsGiveTheImageToolsRawBitstream)
{
    const std::vector<std::string> fields = {"--device", "ZT5E064", "--device-number", "0x30", "--family", "48",
                                             "--prog-mode", "20", "--hps", "--payload-size", "3000000"};
    std::vector<std::string> as_raw = fields;
    // Both images are made from the same fields and differ in the kind alone, so the raw one can
    // serve as the expected result for both inputs.
    as_raw.insert(as_raw.begin(), {"--kind", "raw"});
    const std::string sof = made_image("in.sof", fields), raw = made_image("in.rbf", as_raw);
    for (const std::string& input : {sof, raw})
    {
        PGMIO_IMAGE_SOURCE source;
        std::string reason;
        ASSERT_TRUE(source.open(input, {}, reason)) << reason;
        // The size is asked for before anything is written, so the source must know the length of
        // the raw form even when its input is not raw.
        EXPECT_EQ(source.size(), std::filesystem::file_size(raw));
        const std::string out = image_files::fresh_path("out.rbf");
        PGMIO_OUTPUT_FILE file(out);
        ASSERT_TRUE(source.write(file) && file.close()) << input;
        EXPECT_EQ(run("cmp " + out + " " + raw), 0) << input;
    }
}

// Parts of files pass through a digest into an output file (a large one copied inside the
// kernel) in their place between written bytes, and the digest covers them where they lie; a
// part past the end of its file is refused.
TEST(OutputFile, PartsOfFilesKeepTheirPlaceInTheFileAndTheDigest)
{
    // The sizes are odd on purpose: the large part starts at 17 and is 2097153 bytes long, so
    // neither its start nor its end falls on a block boundary of the source.
    const std::string data = pattern((3 << 20) + 5), source = image_files::fresh_path("source.bin");
    image_files::write_bytes(source, data);
    const std::string out = image_files::fresh_path("out.bin");
    std::string digest;
    {
        PGMIO_OUTPUT_FILE file(out);
        // The digest sink sits in front of the file and passes on what it gets, so bytes must go
        // through hashed; written to file directly, they would be missing from the digest.
        PGMIO_DIGEST_SINK hashed(file);
        hashed.write(std::string("head"));
        ASSERT_TRUE(pgmio_copy_file(source, 17, (2 << 20) + 1, hashed));
        hashed.write(std::string("mid"));
        ASSERT_TRUE(pgmio_copy_file(source, 0, 300, hashed)) << "a part smaller than a block";
        digest = hashed.digest();
        ASSERT_TRUE(file.close());
    }
    const std::string expected = "head" + data.substr(17, (2 << 20) + 1) + "mid" + data.substr(0, 300);
    EXPECT_TRUE(image_files::read_bytes(out) == expected);
    unsigned char bytes[32];
    unsigned int size = 0;
    // The expected digest is computed in one call over the assembled bytes, independently of the
    // sink that saw them in four pieces.
    EVP_Digest(expected.data(), expected.size(), bytes, &size, EVP_sha256(), nullptr);
    EXPECT_EQ(pgmio_hex_text(digest), pgmio_hex_text(std::string(reinterpret_cast<char*>(bytes), size)));

    PGMIO_NULL_SINK counted;
    // A part of data.size() bytes from offset 1 ends one byte past the end of the file. The reason
    // is left in the sink, which is where the caller has to look for it.
    EXPECT_FALSE(pgmio_copy_file(source, 1, data.size(), counted));
    EXPECT_EQ(counted.reason(), "'" + source + "' cannot be read");
}

TEST(PageBitstream, EncryptedPayloadDecryptsWithTheKeyLibrary)
{
    // The payload is 1000 bytes longer than a chunk, so a second, short chunk is encrypted with an
    // IV of its own.
    const std::string plain = pattern(PGMIO_IMAGE_SOURCE::CHUNK_SIZE + 1000, 3);
    const std::string payload = image_files::fresh_path("payload.bin");
    image_files::write_bytes(payload, plain);
    const std::string sof = made_image("in.sof", {"--device", "ZT5E064", "--device-number", "0x30", "--compression",
                                                   "--payload", payload});
    for (unsigned bits : {128u, 256u})
    {
        PGMIO_PAGE_SECURITY security;
        security.key_bits = bits;
        // The key is 16 or 32 bytes long to match key_bits, and the seed makes the two keys differ
        // from their first byte on.
        security.key = pattern(bits / 8, bits);
        security.compression = true;
        PGMIO_IMAGE_SOURCE source;
        std::string reason;
        ASSERT_TRUE(source.open(sof, security, reason)) << reason;
        const std::string out = image_files::fresh_path("enc.rbf");
        {
            PGMIO_OUTPUT_FILE file(out);
            ASSERT_TRUE(source.write(file) && file.close());
        }
        EXPECT_EQ(std::filesystem::file_size(out), source.size());
        DEVDB_IMAGE_INFO info;
        ASSERT_TRUE(DEVDB_IMAGE::read_info(out, info, reason)) << reason;
        // Compression is set both in the input image and in the security settings, yet the flags
        // must equal the encryption bit exactly.
        EXPECT_EQ(info.option_flags, DEVDB_IMAGE_OPTION_ENCRYPTION) << "encrypted, and not compressed";
        PGMIO_CONTAINER_READER reader(out);
        ASSERT_TRUE(reader.read()) << reader.get_error();
        const std::string encryption = reader.section_data("ENCR").at(0);
        // The 24 bytes hold a 4-byte value at 0, the plain size as 8 bytes at 8 and the 8-byte
        // base IV at 16. Numbers are little-endian.
        ASSERT_EQ(encryption.size(), 24u);
        EXPECT_EQ(devdb_image_format::get_le(encryption.data(), 4), bits == 128 ? 0x17u : 0x7u);
        EXPECT_EQ(devdb_image_format::get_le(encryption.data() + 8, 8), plain.size());
        const std::string ciphertext = reader.section_data("DATA").at(0);
        // Without this check, a writer that left the payload in clear would be caught only by the
        // decryption below, with a less telling failure.
        EXPECT_NE(ciphertext.substr(0, 64), plain.substr(0, 64));
        EXPECT_TRUE(decrypt(ciphertext, security.key, bits, encryption.substr(16), plain.size()) == plain) << bits;
    }
}

TEST(PageBitstream, SignatureVerifiesWithOpenssl)
{
    const std::string key = image_files::fresh_path("key.pem"), pub = image_files::fresh_path("pub.pem");
    ASSERT_EQ(run("openssl ecparam -name prime256v1 -genkey -noout -out " + key), 0);
    ASSERT_EQ(run("openssl ec -in " + key + " -pubout -out " + pub), 0);
    const std::string raw = made_image("in.rbf", {"--kind", "raw", "--device", "ZT5E064", "--payload-size", "5000"});
    PGMIO_PAGE_SECURITY security;
    security.pem_file = key;
    PGMIO_IMAGE_SOURCE source;
    std::string reason;
    ASSERT_TRUE(source.open(raw, security, reason)) << reason;
    const std::string out = image_files::fresh_path("signed.rbf");
    {
        PGMIO_OUTPUT_FILE file(out);
        ASSERT_TRUE(source.write(file) && file.close());
    }
    PGMIO_CONTAINER_READER reader(out);
    ASSERT_TRUE(reader.read()) << reader.get_error();
    PGMIO_CONTAINER_SECTION signature_section;
    // The section itself is needed here and not just its data, because its offset marks where the
    // signed bytes end.
    for (const auto& section : reader.sections())
        if (section.tag == "SIGN")
            signature_section = section;
    ASSERT_GT(signature_section.size, 4u);
    const std::string bytes = image_files::read_bytes(out), sign = reader.section_data("SIGN").at(0);
    const std::string signed_part = out + ".signed", signature = out + ".sig";
    // The signature covers everything in the file before the section's offset. The section starts
    // with a 4-byte little-endian length, and that many signature bytes follow it.
    image_files::write_bytes(signed_part, bytes.substr(0, signature_section.offset));
    image_files::write_bytes(signature, sign.substr(4, devdb_image_format::get_le(sign.data(), 4)));
    EXPECT_EQ(run("openssl dgst -sha256 -verify " + pub + " -signature " + signature + " " + signed_part), 0);
    // The same command passed just above, so a failure after one flipped bit comes from the
    // changed content and not from a tool that cannot run.
    std::string tampered = bytes.substr(0, signature_section.offset);
    tampered[40] ^= 1;
    image_files::write_bytes(signed_part, tampered);
    EXPECT_NE(run("openssl dgst -sha256 -verify " + pub + " -signature " + signature + " " + signed_part), 0);

    // A key file that holds no key is refused on opening, before there is any output to write.
    PGMIO_PAGE_SECURITY not_a_key;
    not_a_key.pem_file = raw;
    EXPECT_FALSE(source.open(raw, not_a_key, reason));
}

TEST(AttestationChain, DerCertificatesRootFirstAndNothingStale)
{
    const std::string root_key = image_files::fresh_path("root.key"), root = image_files::fresh_path("root.pem");
    const std::string inter_der = image_files::fresh_path("inter.der");
    ASSERT_EQ(run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + root_key +
                  " -out " + root + " -subj /CN=root -days 2"),
              0);
    // The second certificate gets its own key file, with the suffix .2, so that the root's key is
    // not overwritten.
    ASSERT_EQ(run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + root_key +
                  ".2 -outform DER -out " + inter_der + " -subj /CN=inter -days 2"),
              0);
    const std::string out = image_files::fresh_path("chain.bin");
    // The writer is reached through a static accessor and is not freed here. Certificates stay in
    // it until reset, so the test resets it before adding its own.
    PGMIO_ATTEST_ROOT_BIN_WRITER* writer = PGMIO_ATTEST_ROOT_BIN_WRITER::writer();
    writer->reset();
    ASSERT_TRUE(writer->add_root_cert(root, true));
    ASSERT_TRUE(writer->add_inter_cert(inter_der, false));
    EXPECT_FALSE(writer->add_inter_cert(root_key, false)) << "a key is no certificate";
    ASSERT_TRUE(writer->create_file(out, 0));
    // The first certificate of the file is the root, as DER.
    EXPECT_EQ(run("openssl x509 -inform DER -in " + out + " -noout -subject | grep -q CN.=.root"), 0);
    const std::string root_der = out + ".root";
    ASSERT_EQ(run("openssl x509 -in " + root + " -outform DER -out " + root_der), 0);
    // The file is the two DER certificates back to back with nothing between them, although the
    // root was given as PEM. The refused key has left no bytes behind.
    EXPECT_EQ(image_files::read_bytes(out), image_files::read_bytes(root_der) + image_files::read_bytes(inter_der));

    writer->reset();
    msg_capture::clear();
    EXPECT_FALSE(writer->create_file(out + ".empty", 0)) << "no root after a reset";
    EXPECT_FALSE(std::filesystem::exists(out + ".empty"));
    ASSERT_EQ(msg_capture::messages().size(), 1u);
    EXPECT_EQ(msg_capture::messages()[0].text, "Can't write " + out + ".empty: no root certificate was given");
}

// A failed output leaves neither the target nor a temporary file, and says why.
TEST(OutputFile, FailuresLeaveNothingAndPostTheReason)
{
    const std::string path = image_files::fresh_path("out.rbf");
    const std::size_t before = entries_beside(path);
    msg_capture::clear();
    STANDIN_JOURNAL::start();
    // The failure is armed before the output file is constructed, so no write of it can slip
    // through earlier.
    STANDIN_JOURNAL::fail_operation("write_file", 1);
    {
        PGMIO_OUTPUT_FILE out(path);
        // The result of the write is not looked at: an error is remembered by the file and comes
        // out of close.
        out.write(pattern(5000));
        EXPECT_FALSE(out.close());
    }
    // The journal is stopped before the second case, so that one fails for its missing folder
    // alone.
    STANDIN_JOURNAL::stop();
    EXPECT_EQ(entries_beside(path), before);
    {
        PGMIO_OUTPUT_FILE out(path + ".missing/x.rbf");
        EXPECT_FALSE(out.close());
    }
    const auto messages = msg_capture::messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].id, PGMIO_WRITE_ERROR_ID);
    EXPECT_EQ(messages[0].text, "Can't write " + path + ": the write was failed on purpose");
    // rfind with position 0 tests for a prefix, which leaves the text after it open.
    EXPECT_EQ(messages[1].text.rfind("Can't write " + path + ".missing/x.rbf: the file cannot be created", 0), 0u)
        << messages[1].text;
}

// A pass's files wait for its end; one that cannot be put in place then is named with the
// system's reason, and a failed pass posts nothing of its own.
TEST(OutputFile, AFileOfAPassThatCannotBePutInPlaceIsNamed)
{
    const std::string first = image_files::fresh_path("first.rbf"), second = image_files::fresh_path("second.rbf");
    // The pass is not handed to the files, which find the open one by themselves. close succeeds
    // inside a pass although the file is not in its place yet.
    const auto write_both = [&] {
        for (const std::string& path : {first, second})
        {
            PGMIO_OUTPUT_FILE out(path);
            out.write(std::string("new"));
            EXPECT_TRUE(out.close()) << path;
        }
    };
    msg_capture::clear();
    {
        PGMIO_OUTPUT_PASS pass;
        write_both();
        EXPECT_FALSE(std::filesystem::exists(first));
        EXPECT_FALSE(pass.finish(false));
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(msg_capture::messages().empty());
    {
        PGMIO_OUTPUT_PASS pass;
        write_both();
        // The directory appears after both files were closed, so only putting the second one in
        // place can fail. A file cannot replace a directory.
        std::filesystem::create_directories(second + "/inside");
        EXPECT_FALSE(pass.finish(true));
    }
    // Files put in place before the failure stay there; the pass does not take them back.
    EXPECT_EQ(image_files::read_bytes(first), "new");
    const auto messages = msg_capture::messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, PGMIO_WRITE_ERROR_ID);
    EXPECT_EQ(messages[0].text, "Can't write " + second + ": the file could not be put in place (Is a directory)");
    std::filesystem::remove_all(second);
    std::filesystem::remove(first);
}

namespace
{
std::string decrypt(const std::string& payload, const std::string& key, unsigned key_bits, const std::string& base_iv,
                    std::uint64_t plain_size)
{
    std::string full_key = key;
    // The buffer handed to the library is 64 bytes long for 256 bits and stays at 16 bytes for
    // 128.
    if (key_bits == 256)
        full_key.append(32, '\0');
    std::string plain;
    const std::size_t chunk = PGMIO_IMAGE_SOURCE::CHUNK_SIZE;
    for (std::uint64_t k = 0; k * chunk < payload.size(); ++k)
    {
        // For chunk 1 the bytes 01 00 00 00 00 00 00 00 follow the base IV, and the first 8 bytes
        // of the hash become the chunk's IV. An empty payload never gets here.
        std::string iv_input = base_iv;
        for (int i = 0; i < 8; ++i)
            iv_input.push_back(static_cast<char>((k >> (8 * i)) & 0xFF));
        unsigned char digest[32];
        unsigned int size = 0;
        EVP_Digest(iv_input.data(), iv_input.size(), digest, &size, EVP_sha256(), nullptr);
        const std::string iv(reinterpret_cast<const char*>(digest), 8);
        const std::string in = payload.substr(k * chunk, chunk);
        std::string out(in.size(), '\0');
        AES_DWORD bits = 0;
        PGM_AES aes; // counter mode is its own inverse
        // Lengths are passed in bits, hence the factor 8 and the 64 for an 8-byte IV. EXPECT is
        // used because ASSERT needs a function that returns void.
        EXPECT_EQ(aes.do_something(reinterpret_cast<const AES_BYTE*>(in.data()), reinterpret_cast<AES_BYTE*>(out.data()),
                                   static_cast<AES_DWORD>(in.size() * 8), &bits,
                                   reinterpret_cast<const AES_BYTE*>(full_key.data()), key_bits,
                                   reinterpret_cast<const AES_BYTE*>(iv.data()), 64, key_bits == 128 ? 0x17 : 0x7),
                  0);
        plain += out;
    }
    // The encrypted payload may be longer than the plain one, so the result is cut to the size
    // stored in the file.
    return plain.substr(0, static_cast<std::size_t>(plain_size));
}
} // namespace
