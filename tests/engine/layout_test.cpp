// The reserved partitions, their lookups, and the family queries.
#include "engine_fixture.h"

#include <tuple>

namespace
{
// A partition as "NAME start..end", the form the layout tables compare in.
std::vector<std::string> shapes(const std::vector<ZYD_UTIL_PARTITION_INFO>& list)
{
    // The text keeps the list order, so a comparison with an expected table also fails when the
    // entries are right but arranged differently.
    std::vector<std::string> result;
    for (const auto& p : list)
        result.push_back(p.name + " " + p.s_addr + ".." + p.e_addr);
    return result;
}

// Flattens an entry into one tuple of values that compares in a single step. The expected rows
// below are positional, so a field added or moved here has to change there too; two neighbouring
// bools would swap without a compile error.
auto fields(const ZYD_UTIL_PARTITION_INFO& p)
{
    return std::make_tuple(p.name, p.s_addr, p.e_addr, p.size, p.extra_space, p.reserved, p.fixed_s_addr, p.fixed_e_addr,
                           p.factory_image, p.page, p.editable, p.has_page, p.removable);
}

constexpr auto AS = PGMIO_CONFIG_SCHEME_AS, AS_X4 = PGMIO_CONFIG_SCHEME_AS_X4;
// Makes the lookup go by the family. DEV_DEVICE_NONE, which some rows pass instead, has the same
// effect.
constexpr auto NO_DEVICE = DEV_DEVICE_INVALID;
constexpr auto ZERKVARN = DEV_FAMILY_ZERKVARN;

// Lets the tables give a scheme by its numeric value, including numbers that have no layout, such
// as 6, 14 and 25.
PGMIO_CONFIG_SCHEME scheme(unsigned number)
{
    return static_cast<PGMIO_CONFIG_SCHEME>(number);
}

// Several images, no PUF entry, block size 0x10000. Four blocks end at 0x3FFFF, several images
// move that end by 0x10000 to 0x4FFFF, and the factory image starts on the next byte, 0x50000.
const std::vector<std::string> REMOTE_UPDATE_MULTIPLE = {
    "BOOT_INFO 0x00000000..0x0004FFFF", "FACTORY_IMAGE 0x00050000..auto", "SPT0 auto..auto", "SPT1 auto..auto",
    "CPB0 auto..auto", "CPB1 auto..auto"};
} // namespace

using ReservedPartitions = EngineTest;

// Each row is one call of the form that takes the setup facts as arguments, with a SOF as the
// first file type. An empty layout is a normal answer for an unknown family, device or scheme.
// With blocks of 0x20000 the boot area ends at 0x7FFFF, or at 0x8FFFF for several images, so the
// addition is 0x10000 for both block sizes.
TEST_F(ReservedPartitions, LayoutBySchemeDeviceOrFamilyAndSetupFacts)
{
    const struct
    {
        PGMIO_CONFIG_SCHEME scheme;
        DEV_FAMILY_ENUM family;
        // A real device overrides the family beside it: 3003 listed under UMBRAVEL gets a full
        // boot area, while UMBRAVEL alone gets 0x00000000..0x00000020. An unknown device such as
        // 9999 does not fall back to the family.
        DEV_DEVICE_ENUM device;
        // Adds the factory image, SPT and CPB entries. It changes nothing where the record has no
        // boot information or the scheme is passive, as the UMBRAVEL and scheme 0 rows show.
        bool multiple;
        // Adds a PUF entry directly after the factory image, or after BOOT_INFO when there is a
        // single image.
        bool puf;
        std::vector<std::string> layout;
    } cases[] = {
        // block size 0x10000: the boot area is four blocks, 0xFFFF bytes more with several images
        {AS_X4, ZERKVARN, NO_DEVICE, false, false, {"BOOT_INFO 0x00000000..0x0003FFFF"}},
        {AS_X4, ZERKVARN, NO_DEVICE, false, true, {"BOOT_INFO 0x00000000..0x0003FFFF", "PUF auto..auto"}},
        {AS_X4, ZERKVARN, NO_DEVICE, true, false, REMOTE_UPDATE_MULTIPLE},
        {AS, ZERKVARN, NO_DEVICE, true, true,
         {"BOOT_INFO 0x00000000..0x0004FFFF", "FACTORY_IMAGE 0x00050000..auto", "PUF auto..auto", "SPT0 auto..auto",
          "SPT1 auto..auto", "CPB0 auto..auto", "CPB1 auto..auto"}},
        // the device decides over the family; 1176 is no device, like 0; block size 0x20000
        {AS_X4, DEV_FAMILY_UMBRAVEL, DEV_DEVICE_ENUM(3003), false, false, {"BOOT_INFO 0x00000000..0x0003FFFF"}},
        {AS_X4, DEV_FAMILY_QALKREN, DEV_DEVICE_NONE, false, false, {"BOOT_INFO 0x00000000..0x0007FFFF"}},
        {AS_X4, DEV_FAMILY_QALKREN, DEV_DEVICE_ENUM(3007), true, false,
         {"BOOT_INFO 0x00000000..0x0008FFFF", "FACTORY_IMAGE 0x00090000..auto", "SPT0 auto..auto", "SPT1 auto..auto",
          "CPB0 auto..auto", "CPB1 auto..auto"}},
        // records without boot information
        {AS_X4, DEV_FAMILY_UMBRAVEL, NO_DEVICE, true, true, {"BOOT_INFO 0x00000000..0x00000020"}},
        {AS, DEV_FAMILY_SELVANE10GX, NO_DEVICE, false, false, {"BOOT_INFO 0x00000000..0x00000020"}},
        {AS_X4, DEV_FAMILY_ZENTHV, NO_DEVICE, false, false, {}}, // no record
        {AS_X4, DEV_FAMILY_GENERIC, NO_DEVICE, false, false, {}},
        {AS_X4, DEV_FAMILY_INVALID, DEV_DEVICE_NONE, false, false, {}},
        {AS_X4, DEV_FAMILY_ZERKVARN, DEV_DEVICE_ENUM(9999), false, false, {}}, // an unknown device has no record
        // the passive and KWST schemes, the internal-flash schemes, and schemes without a layout
        {scheme(0), ZERKVARN, NO_DEVICE, true, true, {"OPTIONS auto..auto"}},
        {scheme(10), ZERKVARN, NO_DEVICE, false, false, {"OPTIONS auto..auto"}},
        {scheme(12), ZERKVARN, NO_DEVICE, false, false, {"OPTIONS auto..auto"}},
        {scheme(20), ZERKVARN, NO_DEVICE, false, false, {"OPTIONS auto..auto"}},
        {scheme(22), ZERKVARN, NO_DEVICE, false, false, {"OPTIONS auto..auto"}},
        {scheme(15), ZERKVARN, NO_DEVICE, false, false, {"UFM auto..auto", "CFM0 auto..auto"}},
        {scheme(18), ZERKVARN, NO_DEVICE, false, false, {"UFM auto..auto", "CFM0 auto..auto"}},
        {scheme(19), ZERKVARN, NO_DEVICE, false, false, {"UFM auto..auto", "CFM1 auto..auto", "CFM0 auto..auto"}},
        {scheme(14), ZERKVARN, NO_DEVICE, false, false, {}},
        {scheme(6), ZERKVARN, NO_DEVICE, false, false, {}},
        {scheme(25), ZERKVARN, NO_DEVICE, false, false, {}},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the streamed values identify the
    // row that failed.
    for (const auto& c : cases)
        EXPECT_EQ(shapes(ZYD_UTIL::get_reserved_partitions(c.scheme, c.family, c.device, c.multiple, c.puf, FIO_SOF_FILE)),
                  c.layout)
            << "scheme " << c.scheme << " family " << c.family << " device " << c.device << " multiple " << c.multiple;
    // This covers the rows with an empty layout too: asking about something unknown is not an
    // internal error here.
    EXPECT_TRUE(internal_errors().empty());
}

TEST_F(ReservedPartitions, EntriesCarryTheirFlags)
{
    // Several images together with a PUF give the longest Active Serial layout, seven entries. The
    // raw bitstream type is what makes BOOT_INFO editable in the first expected row.
    const auto list = ZYD_UTIL::get_reserved_partitions(AS_X4, ZERKVARN, NO_DEVICE, true, true, FIO_RBF_FILE);
    using ROW = decltype(fields(list.front()));
    // The fixed flags do not mean that an address is known: PUF, SPT and CPB are auto at both ends
    // and still have both flags set. FACTORY_IMAGE alone has an open end, 0x40000 of extra space
    // and a page, and PUF alone can be removed.
    const std::vector<ROW> expected = {
        {"BOOT_INFO", "0x00000000", "0x0004FFFF", 0, 0, true, true, true, false, 0, true, false, false},
        {"FACTORY_IMAGE", "0x00050000", "auto", 0, 0x40000, true, true, false, true, 0, true, true, false},
        {"PUF", "auto", "auto", 0x10000, 0, true, true, true, false, 0, true, false, true},
        {"SPT0", "auto", "auto", 0x8000, 0, true, true, true, false, 0, true, false, false},
        {"SPT1", "auto", "auto", 0x8000, 0, true, true, true, false, 0, true, false, false},
        {"CPB0", "auto", "auto", 0x8000, 0, true, true, true, false, 0, true, false, false},
        {"CPB1", "auto", "auto", 0x8000, 0, true, true, true, false, 0, true, false, false},
    };
    std::vector<ROW> actual;
    for (const auto& p : list)
        actual.push_back(fields(p));
    EXPECT_EQ(actual, expected);
    // One row for the family without boot information, one for scheme 21 and three for scheme 19.
    // OPTIONS is fixed at neither end, and CFM1 with page 1 comes before CFM0 with page 0.
    const std::vector<ROW> others = {
        {"BOOT_INFO", "0x00000000", "0x00000020", 0, 0, true, true, true, false, 0, false, false, false},
        {"OPTIONS", "auto", "auto", 0, 0, true, false, false, false, 0, true, false, false},
        {"UFM", "auto", "auto", 0, 0, true, true, true, false, 0, true, false, false},
        {"CFM1", "auto", "auto", 0, 0, true, true, true, false, 1, true, true, false},
        {"CFM0", "auto", "auto", 0, 0, true, true, true, false, 0, true, true, false},
    };
    // The vector still holds the seven rows of the first comparison.
    actual.clear();
    // The order of these pairs is the order of the expected rows; they contribute 1 + 1 + 3
    // entries.
    for (const auto& [s, family] : {std::pair{AS_X4, DEV_FAMILY_UMBRAVEL}, std::pair{scheme(21), ZERKVARN}, std::pair{scheme(19), ZERKVARN}})
        for (const auto& p : ZYD_UTIL::get_reserved_partitions(s, family, NO_DEVICE, false, false, FIO_SOF_FILE))
            actual.push_back(fields(p));
    EXPECT_EQ(actual, others);
    // A record made without values: everything empty, zero or false but removable.
    EXPECT_EQ(fields(ZYD_UTIL_PARTITION_INFO()), ROW("", "", "", 0, 0, false, false, false, false, 0, false, false, true));
}

TEST_F(ReservedPartitions, BootInfoIsEditableOnlyForSeveralImagesFromARawBitstream)
{
    // Relies on BOOT_INFO being the first entry and on the list not being empty, which holds for
    // this scheme and family with one image or several.
    const auto editable = [](bool multiple, FIO_FILE_TYPE first) {
        return ZYD_UTIL::get_reserved_partitions(AS_X4, ZERKVARN, NO_DEVICE, multiple, false, first).front().editable;
    };
    EXPECT_TRUE(editable(true, FIO_RBF_FILE));
    // The count alone is not enough: with a SOF first, two images leave the boot information
    // locked.
    EXPECT_FALSE(editable(true, FIO_SOF_FILE));
    EXPECT_FALSE(editable(false, FIO_RBF_FILE));
    EXPECT_FALSE(editable(false, FIO_INVALID_FILE));
}

// The lookups answer for a name inside the layout that the other arguments describe, so the same
// name can get another answer under another scheme or setup.
TEST_F(ReservedPartitions, LookupsAnswerTheEntryFlagOrTrueForOtherNames)
{
    // The facts are fixed to the seven-entry layout. A false answer proves that the entry was
    // found, because a name outside the layout gives true.
    const auto removable = [](const std::string& name) {
        return ZYD_UTIL::partition_is_removable(name, AS_X4, ZERKVARN, NO_DEVICE, true, true, FIO_SOF_FILE);
    };
    // The SOF as first type is what keeps BOOT_INFO locked in the checks below.
    const auto editable = [](const std::string& name) {
        return ZYD_UTIL::partition_is_editable(name, AS_X4, ZERKVARN, NO_DEVICE, true, true, FIO_SOF_FILE);
    };
    // The scheme stays a parameter because the entries with a page differ: FACTORY_IMAGE in Active
    // Serial x4, CFM1 in scheme 19.
    const auto has_page = [](const std::string& name, PGMIO_CONFIG_SCHEME s) {
        return ZYD_UTIL::partition_has_page(name, s, ZERKVARN, NO_DEVICE, true, true, FIO_SOF_FILE);
    };
    EXPECT_TRUE(removable("PUF"));
    EXPECT_FALSE(removable("FACTORY_IMAGE"));
    EXPECT_FALSE(removable("SPT0"));
    EXPECT_FALSE(editable("BOOT_INFO"));
    EXPECT_TRUE(editable("FACTORY_IMAGE"));
    EXPECT_TRUE(has_page("FACTORY_IMAGE", AS_X4));
    EXPECT_FALSE(has_page("BOOT_INFO", AS_X4));
    EXPECT_FALSE(has_page("UFM", scheme(19)));
    EXPECT_TRUE(has_page("CFM1", scheme(19)));
    // OPTIONS is found even with a generic family and no device, so this layout does not depend on
    // a device record.
    EXPECT_FALSE(ZYD_UTIL::partition_is_removable("OPTIONS", scheme(0), DEV_FAMILY_GENERIC, NO_DEVICE, false, false, FIO_INVALID_FILE));
    // Names outside the layout: the user's own, another layout's, another case.
    for (const char* name : {"P1", "OPTIONS", "puf", "factory_image", ""})
    {
        // True means that the reserved layout puts no restriction on the name. Matching is exact,
        // so "puf" does not pick up the PUF entry.
        EXPECT_TRUE(removable(name)) << name;
        EXPECT_TRUE(editable(name)) << name;
        EXPECT_TRUE(has_page(name, AS_X4)) << name;
    }
}

// This form takes the setup tree and a family and works out the facts that the other tests pass
// in. The tree grows step by step, so a check depends on the additions made before it.
TEST_F(ReservedPartitions, SetupFormDerivesSchemeImagesPufAndFirstType)
{
    const std::string sof = image_of("zk.sof", "ZK1SG280LN2"), rbf = image_of("zk.rbf", "ZK1SG280LN2");
    // root() is evaluated inside the lambda, so the calls made after m_root is replaced read the
    // new tree.
    const auto layout = [this](DEV_FAMILY_ENUM family) { return shapes(ZYD_UTIL::get_reserved_partitions(root(), family)); };

    set_mode(PGM_COMMON_XML_ENUM_ASX4);
    add_bitstream("b1", sof);
    EXPECT_EQ(layout(ZERKVARN), std::vector<std::string>{"BOOT_INFO 0x00000000..0x0003FFFF"});
    // The second bitstream is what switches the answer from the single-image to the multiple-image
    // layout.
    add_bitstream("b2", sof);
    EXPECT_EQ(layout(ZERKVARN), REMOTE_UPDATE_MULTIPLE);
    EXPECT_FALSE(ZYD_UTIL::get_reserved_partitions(root(), ZERKVARN).front().editable);
    // Several images count only for the families that take the multiple-image layout.
    EXPECT_EQ(layout(DEV_FAMILY_QESTVARN), std::vector<std::string>{"BOOT_INFO 0x00000000..0x0003FFFF"});
    add_raw_file("r1", plain("key.PUF"), PGM_COMMON_XML_ENUM_PUF); // the extension compares exactly
    EXPECT_EQ(layout(ZERKVARN).size(), 6u);
    add_raw_file("r2", plain("key.puf"), PGM_COMMON_XML_ENUM_PUF);
    // The lower-case extension counts and adds PUF as the seventh entry; the upper-case one before
    // it left the list at six.
    EXPECT_EQ(layout(ZERKVARN).size(), 7u);
    EXPECT_TRUE(ZYD_UTIL::partition_has_page(root(), "FACTORY_IMAGE", ZERKVARN));
    EXPECT_FALSE(ZYD_UTIL::partition_has_page(root(), "BOOT_INFO", ZERKVARN));

    // A new tree drops the mode, the raw files and the bitstreams; otherwise the SOF would still
    // be the first image.
    m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
    add_bitstream("b1", rbf); // a raw bitstream first: its boot information may be edited
    add_bitstream("b2", sof);
    set_mode(PGM_COMMON_XML_ENUM_ASX1);
    EXPECT_TRUE(ZYD_UTIL::get_reserved_partitions(root(), ZERKVARN).front().editable);

    // Without settings the scheme comes from the first image, and is recorded.
    m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
    // The mode comes from the image itself, which is made with a programming mode option; set_mode
    // is not called for this tree.
    add_bitstream("b1", image_of("x4.sof", "ZK1SG280LN2", {"--prog-mode", "13"}));
    EXPECT_EQ(layout(ZERKVARN), std::vector<std::string>{"BOOT_INFO 0x00000000..0x0003FFFF"});
    // The layout query changes the tree: it leaves one settings entry behind, so this check has to
    // follow it.
    EXPECT_EQ(root()->settings.size(), 1u);
    EXPECT_TRUE(internal_errors().empty());
}

// A loaded file can hold any of these; they give no layout and no internal error.
TEST_F(ReservedPartitions, SetupFormWithoutModeOrFirstPathGivesNothing)
{
    EXPECT_TRUE(ZYD_UTIL::get_reserved_partitions(root(), ZERKVARN).empty());
    // The bitstream has an ID but no path, so there is a first input whose file type cannot be
    // determined.
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {{ZYD_CMD_PARAM_BITSTREAM_ID, "b1"}}));
    set_mode(PGM_COMMON_XML_ENUM_ASX4);
    EXPECT_TRUE(ZYD_UTIL::get_reserved_partitions(root(), ZERKVARN).empty());
    // Without a layout BOOT_INFO counts as an unknown name and gives true, where a real Active
    // Serial layout gives false.
    EXPECT_TRUE(ZYD_UTIL::partition_has_page(root(), "BOOT_INFO", ZERKVARN));
    EXPECT_TRUE(internal_errors().empty());
    // The three queries above leave three debug lines, so the gap is reported without raising an
    // internal error.
    EXPECT_EQ(msg_capture::debug_lines().size(), 3u);
}

TEST_F(ReservedPartitions, FamilyOfTheFirstInputImage)
{
    EXPECT_EQ(ZYD_UTIL::get_family(root()), DEV_FAMILY_GENERIC); // no input
    add_bitstream("b1", image_of("jv.rbf", "JV2X044F40"));
    add_bitstream("b2", image_of("zk.sof", "ZK1SG280LN2"));
    // The second bitstream belongs to another family and has no influence.
    EXPECT_EQ(ZYD_UTIL::get_family(root()), DEV_FAMILY_JOLTVARN);
    // First inputs that lead to no family: two files that are not device images, an image with an
    // unknown device name, and a path without a file. The search ends there, although b2 is a
    // usable image.
    for (const std::string& first : {plain("key.ekp"), plain("data.hex"), made("bad.sof", {"--device", "NOSUCH"}),
                                     file("missing.sof")})
    {
        // A new tree for each pass makes sure that b1 is the input under test.
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        add_bitstream("b1", first);
        add_bitstream("b2", image_of("zk2.sof", "ZK1SG280LN2"));
        EXPECT_EQ(ZYD_UTIL::get_family(root()), DEV_FAMILY_GENERIC) << first;
    }
    // Checked before the null call, which records an error of its own.
    EXPECT_TRUE(internal_errors().empty());
    EXPECT_EQ(ZYD_UTIL::get_family(nullptr), DEV_FAMILY_GENERIC);
    EXPECT_EQ(internal_errors(), std::vector<std::string>{"object"});
}

TEST_F(ReservedPartitions, CapabilityMasksOfADeviceOrAFamily)
{
    // The starting value 7 differs from the expected results, so an output that was not written
    // shows up, even where the result is zero.
    unsigned int modes = 7, virtual_modes = 7;
    unsigned long long files = 7;
    ZYD_UTIL::get_family_pcf_info(ZERKVARN, NO_DEVICE, modes, virtual_modes, files);
    EXPECT_EQ(modes, 0x00703C81u);
    EXPECT_EQ(virtual_modes, 0x00002000u);
    EXPECT_EQ(files, 0u);
    // Stops the test here if there is no line, since the next check indexes the first one.
    ASSERT_EQ(msg_capture::debug_lines().size(), 1u);
    // The query named a family, yet the message names a device: the masks are read through a
    // device of that family.
    EXPECT_EQ(msg_capture::debug_lines()[0].text, "Get pcf = ZK1SG280LN2, prog_mode_mask = 0x00703c81, "
                                                  "virtual_prog_mode_mask = 0x00002000, zyd_file_mask = 0x0000000000000000");
    ZYD_UTIL::get_family_pcf_info(ZERKVARN, DEV_DEVICE_ENUM(3002), modes, virtual_modes, files); // the device decides
    EXPECT_EQ(std::tie(modes, virtual_modes, files), std::make_tuple(0x000F8000u, 0x00080000u, 0x3FULL));
    // Unchanged: a family without devices (no message), then the broken preconditions.
    modes = virtual_modes = 7;
    // Back to 7, so that the calls below can be shown to leave the outputs alone.
    files = 7;
    msg_capture::clear();
    // 99 is neither of the two excluded families, so it passes the precondition and ends quietly
    // when no device is found.
    ZYD_UTIL::get_family_pcf_info(DEV_FAMILY_ENUM(99), NO_DEVICE, modes, virtual_modes, files);
    EXPECT_TRUE(internal_errors().empty());
    ZYD_UTIL::get_family_pcf_info(DEV_FAMILY_GENERIC, NO_DEVICE, modes, virtual_modes, files);
    // A known device does not make up for an invalid family; the family is checked regardless.
    ZYD_UTIL::get_family_pcf_info(DEV_FAMILY_INVALID, DEV_DEVICE_ENUM(3003), modes, virtual_modes, files);
    ZYD_UTIL::get_family_pcf_info(ZERKVARN, DEV_DEVICE_ENUM(9999), modes, virtual_modes, files);
    EXPECT_EQ(std::tie(modes, virtual_modes, files), std::make_tuple(7u, 7u, 7ULL));
    // The texts come in call order: two refused families, then the device that was not found.
    EXPECT_EQ(internal_errors(), (std::vector<std::string>{"family != DEV_FAMILY_INVALID && family != DEV_FAMILY_GENERIC",
                                                           "family != DEV_FAMILY_INVALID && family != DEV_FAMILY_GENERIC",
                                                           "device_ptr != NULL"}));
}

// Every device of the fixture has a capability record, so no family query meets an empty list.
TEST_F(ReservedPartitions, FixtureGivesEveryFamilyItsMasks)
{
    for (const PGM_DEVICE* device : PGM_DEVICE_INDEX::get_device_list())
    {
        // Zero at the start makes a query that writes nothing fail below. The other two masks are
        // not checked, since zero can be a proper value, as in the file mask of ZERKVARN.
        unsigned int modes = 0, virtual_modes = 0;
        unsigned long long files = 0;
        ZYD_UTIL::get_family_pcf_info(device->get_family(), device->get_device_enum(), modes, virtual_modes, files);
        EXPECT_NE(modes, 0u) << device->get_name();
    }
    EXPECT_TRUE(internal_errors().empty());
}
