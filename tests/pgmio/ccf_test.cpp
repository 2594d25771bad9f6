// The conversion setup stand-in: its own checks (image headers, one chain element per page, hex
// files read, binary files present, unique page numbers), what it takes over and releases, and
// the helpers beside it.

#include "image_files.h"
#include "made_image.h"
#include "pgm_chain_element.h"
#include "pgm_device.h"
#include "pgmio_ccf.h"
#include "pgmio_pr_interface.h"
#include "pgmio_svf.h"
#include "standin_journal.h"

#include <gtest/gtest.h>

#include <memory>

using namespace image_files;

namespace {

// The options are handed over with the call: once construction succeeds the setup releases them,
// so callers only hold the setup.
std::unique_ptr<PGMIO_CCF> new_setup() {
    return std::unique_ptr<PGMIO_CCF>(
        new PGMIO_CCF(FIO_PATH("dummy"), "", new PGMIO_FILE_OPTIONS(), 1, 0, false, 10.0, 1.0, false, true));
}

// Sums the live objects of every kind, relying on the kinds being numbered from 0 up to the count.
// Tests compare it with an earlier total to find leaks.
long live_total() {
    long total = 0;
    for (int kind = 0; kind < STANDIN_LIVE_KIND_COUNT; ++kind) total += STANDIN_JOURNAL::live(STANDIN_LIVE_KIND(kind));
    return total;
}

}  // namespace

TEST(ConversionSetup, OnePageKeepsOneChainElementWhateverTheFileIndex) {
    // The mode 17 marks this image, so the chain element can later be traced to it; the second
    // image is made without the option.
    const std::string first = made_image("a.sof", {"--device", "ZK1SG280LN2", "--prog-mode", "17"});
    const std::string second = made_image("b.sof", {"--device", "ZK1SG280LN2"});
    const std::string foreign = fresh_path("foreign.sof");
    write_bytes(foreign, "not an image");
    auto setup = new_setup();
    setup->set_n_pages(1);
    FIO_PATH a(first), b(second), bad(foreign);
    PGMIO_CCF_ADD_FILE_OPTIONS options;
    // A refused first image must leave the chain empty, so that the next valid one still supplies
    // the element.
    EXPECT_FALSE(setup->add_sof_file(&bad, 0, 0, 0, &options)) << "a foreign first image";
    EXPECT_TRUE(setup->get_device_chain(0, 0).empty());
    EXPECT_TRUE(setup->add_sof_file(&a, 0, 0, 0, &options));
    EXPECT_TRUE(setup->add_sof_file(&b, 1, 0, 0, &options));
    EXPECT_FALSE(setup->add_sof_file(&bad, 2, 0, 0, &options)) << "a foreign second image";
    EXPECT_FALSE(setup->add_sof_file(&a, 0, 0, 1, &options)) << "a page the setup does not have";
    ASSERT_EQ(setup->get_device_chain(0, 0).size(), 1u);
    EXPECT_EQ(setup->get_device_chain(0, 0)[0]->get_device_information(), 17u) << "made from the first image";
    // Both accepted images are recorded although the chain has one element; the refused calls
    // leave no entry.
    EXPECT_EQ(setup->get_pages()[0].images.size(), 2u);
    EXPECT_TRUE(setup->get_device_chain(0, 7).empty());
}

// The first argument is the number and the second the page's index. Number 3 may be set again on
// page 0 but not on page 1, and index 2 fails because only two pages exist.
TEST(ConversionSetup, PageNumbersAreUniqueAmongPages) {
    auto setup = new_setup();
    setup->set_n_pages(2);
    EXPECT_TRUE(setup->set_page_number(3, 0));
    EXPECT_TRUE(setup->set_page_number(3, 0)) << "the same page again";
    EXPECT_FALSE(setup->set_page_number(3, 1));
    EXPECT_TRUE(setup->set_page_number(4, 1));
    EXPECT_FALSE(setup->set_page_number(5, 2));
}

TEST(ConversionSetup, RawFilesAreCheckedAndKeepTheCallsAddresses) {
    const std::string hex = fresh_path("data.hex");
    // The record's bytes 04, 00, 00, 00, 01, 02, 03 and 04 add up to 0x0E, and 0x100 - 0x0E = 0xF2
    // is the checksum. The broken file below has F3.
    write_bytes(hex, ":0400000001020304F2\n:00000001FF\n");
    const std::string broken = fresh_path("broken.hex");
    write_bytes(broken, ":0400000001020304F3\n:00000001FF\n");
    const std::string rbf = fresh_path("data.rbf");
    write_bytes(rbf, "raw");
    auto setup = new_setup();
    HEX_FILE record;
    record.path = hex;
    record.end = 0x1234;  // a stale end the setup must not trust
    // The range kept is the one passed to the call: start 0x8000 and end 0xFFFFFFFF, not the
    // record's 0x1234.
    EXPECT_TRUE(setup->add_hex_file(&record, 0xFFFFFFFF, 0x8000, 0xFFFFFFFF));
    record.path = broken;
    EXPECT_FALSE(setup->add_hex_file(&record, 0xFFFFFFFF, 0, 0xFFFFFFFF)) << "a bad checksum";
    record.path = rbf;
    // Unlike the hex file, this one is not parsed; three arbitrary bytes are enough as long as the
    // file exists.
    EXPECT_TRUE(setup->add_rbf_file(&record, 0xFFFFFFFF, 0x10000, 0x1FFFF));
    record.path = fresh_path("missing.rbf");
    EXPECT_FALSE(setup->add_rbf_file(&record, 0xFFFFFFFF, 0, 0));
    ASSERT_EQ(setup->get_hex_files().size(), 1u);
    EXPECT_EQ(setup->get_hex_files()[0].start, 0x8000u);
    EXPECT_EQ(setup->get_hex_files()[0].end, 0xFFFFFFFFu);
    ASSERT_EQ(setup->get_rbf_files().size(), 1u);
    EXPECT_EQ(setup->get_rbf_files()[0].end, 0x1FFFFu);
}

TEST(ConversionSetup, ReleasesWhatItTookAndNothingElse) {
    const long before = live_total();
    {
        // The inner block ends the setup's life before the final count, which must be back at the
        // total taken above.
        auto setup = new_setup();
        // Never deleted here: a successful add_chain_element passes ownership to the setup.
        auto* taken = new PGM_CHAIN_ELEMENT(PGM_DEVICE_INDEX::lookup_device("ZK1SG280LN2"));
        setup->set_page(0);
        EXPECT_TRUE(setup->add_chain_element(taken, 0xFFFFFFFF, 0, 0xFFFFFFFF));
        EXPECT_EQ(setup->get_n_pages(), 1u) << "the current page is made";
        EXPECT_FALSE(setup->add_chain_element(nullptr, 0xFFFFFFFF, 0, 0xFFFFFFFF));

        STANDIN_JOURNAL::start();
        STANDIN_JOURNAL::fail_operation("add_chain_element", 1);
        // On the stack on purpose for this check: a refused element stays the caller's, and a
        // setup that kept it would release memory it does not own.
        PGM_CHAIN_ELEMENT refused(nullptr);
        EXPECT_FALSE(setup->add_chain_element(&refused, 0xFFFFFFFF, 0, 0xFFFFFFFF)) << "failed by the journal";
        STANDIN_JOURNAL::stop();

        setup->internal_configuration_options = new DSET_JKQ_DEV_OPTIONS_INFO();
        // This record brings a buffer that the setup must release; the next one has none, so just
        // one is counted as live.
        setup->add_mbr(0xFFFFFFFF, {"MBR", 13, 0, 0x7FFF, 0x8000, new unsigned char[0x200], 0, 0x200});
        setup->add_mbr(0xFFFFFFFF, {"A2", 14, 0x8000, 0xFFFF, 0x8000, nullptr});
        EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_MBR_DATA), 1);
        EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_DEVICE_OPTIONS), 1);
        EXPECT_EQ(live_total(), before + 6) << "setup, options, two elements, the record and the buffer";
        // Dropping the page releases the element taken from the caller; the one still counted is
        // the refused one on the stack.
        setup->set_n_pages(0);
        EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_CHAIN_ELEMENT), 1) << "dropping a page releases its chain";
    }
    EXPECT_EQ(live_total(), before);
}

TEST(ConversionSetup, ConstructionAndKeyProgrammingFilesAreHonest) {
    STANDIN_JOURNAL::start();
    // The first allocation is the options object and the second the setup, so the setup's is the
    // one that fails.
    STANDIN_JOURNAL::fail_operation("new", 2);
    auto* options = new (std::nothrow) PGMIO_FILE_OPTIONS();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(new (std::nothrow) PGMIO_CCF(FIO_PATH("dummy"), "", options, 1, 0, false, 10.0, 1.0, false, true), nullptr);
    EXPECT_EQ(STANDIN_JOURNAL::text(), "options.new()\nccf.new()\n");
    // No setup was constructed to take the options over, so they are still the caller's to delete.
    delete options;
    STANDIN_JOURNAL::stop();

    auto setup = new_setup();
    EXPECT_TRUE(setup->generate_key_prog_file(FIO_PATH("out.rbf"))) << "nothing asked: nothing to write";
    // Once a key programming file is asked for, the call must report failure and leave an error
    // text rather than claim success.
    setup->set_gen_kpf(true, 0xFFFFFFFF, 0, 0xFFFFFFFF);
    EXPECT_FALSE(setup->generate_key_prog_file(FIO_PATH("out.rbf")));
    EXPECT_FALSE(setup->get_error().empty());
}

TEST(ConversionSetup, MasksAreReadThroughThePartialReconfigurationInterface) {
    FIO_PATH mask(made_image("top.pmsf", {"--device", "ZK1SG280LN2"}));
    FIO_PATH foreign(fresh_path("foreign.pmsf"));
    write_bytes(foreign.text(), "no image");
    FIO_PATH smsf(fresh_path("top.smsf"));
    write_bytes(smsf.text(), "seu");
    FIO_PATH missing(fresh_path("missing.smsf"));
    auto setup = new_setup();
    // A mask needs a valid image and, if a second file is named, that file must exist. The foreign
    // mask and the missing file are both refused, which leaves one recorded image.
    EXPECT_TRUE(PGMIO_PR_INTERFACE::read_pmsf_file(setup.get(), mask, true, false, true, &smsf, nullptr));
    EXPECT_FALSE(PGMIO_PR_INTERFACE::read_pmsf_file(setup.get(), foreign, true, false, true, nullptr, nullptr));
    EXPECT_FALSE(PGMIO_PR_INTERFACE::read_pmsf_file(setup.get(), mask, true, false, true, &missing, nullptr));
    ASSERT_EQ(setup->get_pr_images().size(), 1u);
    EXPECT_TRUE(setup->get_pr_images()[0].seu_recovery);
    EXPECT_TRUE(setup->get_pr_images()[0].partition.empty());
}

// Accepts whole digits followed directly by Hz, kHz, MHz or nothing, which means hertz. Signs,
// spaces, fractions, other units and trailing characters give 0. So does overflow:
// 18446744073709551615 is the largest 64-bit value and passes, one more does not, and the last row
// overflows when multiplied by 1000000.
TEST(SvfFrequency, DecimalWithAUnitInAnyCase) {
    const struct {
        const char* text;
        std::uint64_t hertz;
    } cases[] = {
        {"6MHz", 6000000},   {"6mhz", 6000000}, {"10kHz", 10000},  {"10KHZ", 10000},
        {"100Hz", 100},      {"100", 100},      {"25000000hz", 25000000},
        {"", 0},             {"MHz", 0},        {"6 MHz", 0},      {"6.5MHz", 0},
        {"-6MHz", 0},        {"6GHz", 0},       {"6MHzz", 0},      {"18446744073709551615", 18446744073709551615u},
        {"18446744073709551616", 0},            {"18446744073709552MHz", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PGMIO_SVF::convert_frequency_string_to_uint(c.text), c.hertz) << c.text;
}
