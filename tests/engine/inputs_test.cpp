// Checks of one input: existence, the prechecks, bitstreams with their security settings, raw
// files, assignments and the remote-update rule.
#include "engine_fixture.h"

namespace
{
// The one '%' marks where the path goes, and cannot_find replaces the first it meets, so the
// sentence must keep exactly one.
const std::string CANNOT_FIND = "Cannot find '%'. Make sure the file is located at the expected location or update the setting.";

// Builds the expected message with the path inserted exactly as given. Where the checked code
// reports a full path, the test converts it with FIO_PATH(...).fullpath() before calling this.
std::string cannot_find(const std::string& path)
{
    // A copy is edited because CANNOT_FIND is shared by the tests. The replacement runs once, so a
    // '%' inside the path itself would stay as it is.
    std::string text = CANNOT_FIND;
    return text.replace(text.find('%'), 1, path);
}

// Unlike cannot_find, this expands the path itself, so callers pass the same string that they hand
// to the check.
std::string failed_to_parse(const std::string& path)
{
    return "Failed to parse " + FIO_PATH(path).fullpath() + ". The file is corrupted or the targeted device is not supported.";
}

// The usual accepted list for check_bitstream. Rows that test a refusal by type pass a narrower
// list of their own.
const std::vector<FIO_FILE_TYPE> SOF_AND_RBF = {FIO_SOF_FILE, FIO_RBF_FILE};
} // namespace

using InputChecks = EngineTest;

// One FIO_PATH can hold several files joined by ';'. The rows pin that a single missing piece
// fails the whole path wherever it stands, and that with two missing pieces the later one is
// reported: "gone;also_gone" names also_gone.
TEST_F(InputChecks, EveryFileOfAJoinedPathMustExistAndTheLastMissingIsNamed)
{
    // Only here.sof is written to disk. file() just supplies a path for the other two, which is
    // what makes them missing.
    const std::string here = plain("here.sof"), gone = file("gone.sof"), also_gone = file("also_gone.sof");
    const struct
    {
        std::string path;
        bool exists;
        // Left empty in the passing rows, where no file is reported.
        std::string named;
    } cases[] = {
        {gone + ";" + here, false, gone},
        {here + ";" + gone, false, gone},
        {gone + ";" + also_gone, false, also_gone},
        {here + ";" + here, true, ""},
        {here, true, ""},
        {"", true, ""}, // no piece at all
    };
    for (const auto& c : cases)
    {
        // The marker proves that a successful check leaves the caller's text alone.
        // precheck_input_file behaves differently and empties it on success.
        std::string error = "untouched";
        EXPECT_EQ(ZYD_UTIL::check_file_exist(FIO_PATH(c.path), error), c.exists) << c.path;
        EXPECT_EQ(error, c.exists ? "untouched" : cannot_find(c.named)) << c.path;
    }
}

// Object files are parsed whatever the flag says, while the contents of an .rbf count only when
// rbf_precheck is true. The rows cover three outcomes: passed with a device, passed without one,
// and failed, where both the device pointer and the name must come back empty.
TEST_F(InputChecks, PrecheckParsesObjectFilesAndRawBitstreamsOnlyWhenAsked)
{
    const std::string sof = image_of("known.sof", "ZK1SG280LN2"), pof = image_of("known.pof", "QK3R040");
    const std::string rbf = image_of("known.rbf", "JV2X044F40");
    const std::string by_name = made("by_name.msf", {"--device", "UV4M015"});
    // The file is built like a sound one but names a device that cannot be found, so the precheck
    // fails although the container itself is intact.
    const std::string unknown = made("unknown.sof", {"--device", "NOSUCHDEVICE", "--payload-size", "10"});
    // Here and in the next line the extension and the contents disagree: a raw bitstream named
    // .sof and an object image named .rbf. Both must fail once parsed, because the contents have
    // to fit the kind the name promises.
    const std::string raw_as_sof = image_of("raw_as.sof", "ZK1SG280LN2", {"--kind", "raw"});
    const std::string image_as_rbf = made("image_as.rbf", {"--device", "ZK1SG280LN2"});
    // Keeps only the first 100 bytes of a good .rbf. The same file passes with the flag off and
    // fails with it on, which shows that the flag decides whether the contents matter.
    const std::string truncated = file("truncated.rbf");
    image_files::write_bytes(truncated, image_files::read_bytes(rbf).substr(0, 100));
    const std::string foreign = plain("foreign.pof", "not an image");
    // Holds nothing but an end record. A .hex file passes even with the flag on and yields no
    // device, so passing the precheck does not mean that a device is known.
    const std::string hex = plain("data.hex", ":00000001FF\n");
    // Boot information is a raw binary file of the device its number names.
    const std::string boot = made("boot.rbf", {"--kind", "boot-info", "--device-number", "3003"});
    // Built without a device number, this one fails when parsed, just like the next one, whose
    // number 999 matches no device. Boot information has to lead to a device to pass.
    const std::string boot_of_none = made("boot_of_none.rbf", {"--kind", "boot-info"});
    const std::string boot_of_unknown = made("boot_of_unknown.rbf", {"--kind", "boot-info", "--device-number", "999"});
    const struct
    {
        std::string path;
        bool rbf_precheck;
        bool passes;
        const char* device; // null: no device
    } cases[] = {
        {sof, false, true, "ZK1SG280LN2"},      {pof, false, true, "QK3R040"},
        {by_name, false, true, "UV4M015"},      {unknown, false, false, nullptr},
        {raw_as_sof, false, false, nullptr},    {foreign, false, false, nullptr},
        {rbf, false, true, nullptr},            {rbf, true, true, "JV2X044F40"},
        {truncated, false, true, nullptr},      {truncated, true, false, nullptr},
        {image_as_rbf, true, false, nullptr},   {hex, true, true, nullptr},
        {boot, true, true, "ZK1SG280LN2"},      {boot, false, true, nullptr},
        {boot_of_none, true, false, nullptr},   {boot_of_unknown, true, false, nullptr},
    };
    for (const auto& c : cases)
    {
        // The pointer starts null and the two texts start stale, so each row proves that the call
        // itself clears the name and the error. The .hex row, for example, must turn "stale" into
        // an empty name although it passes.
        const PGM_DEVICE* device = nullptr;
        std::string name = "stale", error = "stale";
        EXPECT_EQ(ZYD_UTIL::precheck_input_file(FIO_PATH(c.path), &device, name, error, c.rbf_precheck), c.passes) << c.path;
        EXPECT_EQ(error, c.passes ? "" : failed_to_parse(c.path)) << c.path;
        // A null device is compared as an empty name on both sides, which lets one line cover rows
        // with and without a device.
        EXPECT_EQ(device ? device->get_name() : "", c.device ? c.device : "") << c.path;
        EXPECT_EQ(name, c.device ? c.device : "") << c.path;
    }
    const PGM_DEVICE* device = nullptr;
    std::string name, error;
    // Existence is tested before parsing: a missing file gives the "Cannot find" sentence with its
    // full path, not the "Failed to parse" one.
    EXPECT_FALSE(ZYD_UTIL::precheck_input_file(FIO_PATH(file("missing.sof")), &device, name, error, true));
    EXPECT_EQ(error, cannot_find(FIO_PATH(file("missing.sof")).fullpath()));
    EXPECT_TRUE(internal_errors().empty());
    // A null device argument is a caller's mistake and is recorded as an internal error carrying
    // the parameter's name. It comes after the check for an empty list, which shows that bad files
    // alone record nothing there.
    EXPECT_FALSE(ZYD_UTIL::precheck_input_file(FIO_PATH(sof), nullptr, name, error, true));
    EXPECT_EQ(internal_errors(), std::vector<std::string>{"device"});
}

// check_bitstream looks the path up by ID, runs the precheck and then applies the device and type
// rules. The rows separate those failures: a known device whose family is unsupported gets its own
// sentence, while a device that cannot be determined is reported as a parse failure.
TEST_F(InputChecks, BitstreamNeedsASupportedDeviceAndAnAcceptedInputType)
{
    const std::string sof = image_of("zk.sof", "ZK1SG280LN2"), rbf = image_of("jv.rbf", "JV2X044F40");
    const std::string unsupported = image_of("sv.sof", "SV10GX220"); // family 15 is not supported
    const std::string unknown = made("unknown.sof", {"--device", "NOSUCHDEVICE"});
    const std::string hex = plain("data.hex");
    const struct
    {
        std::string path;
        std::vector<FIO_FILE_TYPE> accepted;
        std::string error;
    } cases[] = {
        {sof, SOF_AND_RBF, ""},
        {rbf, SOF_AND_RBF, ""},
        {sof, {FIO_RBF_FILE}, "Input file type 'sof' is not supported by the specified output file type."},
        {unsupported, SOF_AND_RBF, "Device SV10GX220 is not supported."},
        {unknown, SOF_AND_RBF, failed_to_parse(unknown)},
        {hex, {FIO_HEX_FILE}, failed_to_parse(hex)}, // passes the precheck, but names no device
    };
    for (const auto& c : cases)
    {
        // A fresh root for each row, because they all store their bitstream under the same ID b1.
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        add_bitstream("b1", c.path);
        PGM_COMMON_XML_ZYD_BITSTREAM_ID id(PGM_COMMON_XML_ENUM_BITSTREAM_ID);
        id.value = "b1";
        // The passing rows expect an empty text, so success must clear what the caller left there.
        std::string error = "stale";
        bool flag = !c.error.empty();
        EXPECT_EQ(ZYD_UTIL::check_bitstream(root(), &id, c.accepted, error, flag), c.error.empty()) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
        EXPECT_EQ(flag, !c.error.empty()) << c.path;
    }
}

// An unknown ID, an entry without a path and an ID in the wrong case all give the same "Missing
// settings" sentence, so callers cannot tell these cases apart by the text.
TEST_F(InputChecks, BitstreamIdMustNameABitstreamWithAPath)
{
    PGM_COMMON_XML_ZYD_BITSTREAM_ID id(PGM_COMMON_XML_ENUM_BITSTREAM_ID);
    id.value = "b1";
    std::string error;
    bool flag = false;
    EXPECT_FALSE(ZYD_UTIL::check_bitstream(root(), &id, SOF_AND_RBF, error, flag)); // no bitstreams at all
    EXPECT_EQ(error, "Missing settings for bitstream ID b1.");
    EXPECT_TRUE(flag);
    ASSERT_TRUE(set(ZYD_CMD_OPT_BITSTREAM, {{ZYD_CMD_PARAM_BITSTREAM_ID, "b1"}})); // a bitstream without a path
    // A usable second bitstream is present from here on. The lookups below must still fail, which
    // shows that the check does not fall back to another entry.
    add_bitstream("b2", image_of("zk.sof", "ZK1SG280LN2"));
    EXPECT_FALSE(ZYD_UTIL::check_bitstream(root(), &id, SOF_AND_RBF, error, flag));
    EXPECT_EQ(error, "Missing settings for bitstream ID b1.");
    id.value = "B2"; // identifiers compare exactly
    EXPECT_FALSE(ZYD_UTIL::check_bitstream(root(), &id, SOF_AND_RBF, error, flag));
    EXPECT_EQ(error, "Missing settings for bitstream ID B2.");
    // Null arguments are recorded as internal errors, and the list compared below keeps the order
    // of the calls: first the root as "object", then the ID.
    EXPECT_FALSE(ZYD_UTIL::check_bitstream(nullptr, &id, SOF_AND_RBF, error, flag));
    EXPECT_FALSE(ZYD_UTIL::check_bitstream(root(), nullptr, SOF_AND_RBF, error, flag));
    EXPECT_EQ(internal_errors(), (std::vector<std::string>{"object", "bitstream_id"}));
}

// Key and chain inputs name no device; their security settings are still checked.
TEST_F(InputChecks, KeyInputsSkipTheDeviceTestsButNotTheSecurityTests)
{
    for (const char* name : {"key.ekp", "root.vky", "key.vek", "chain.cdf", "fuse.fuse", "cert.ccert"})
    {
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        PGM_COMMON_XML_ZYD_PATH* path = add_bitstream("b1", plain(name));
        // Stops here on null, because the path is dereferenced below to switch encryption on.
        ASSERT_NE(path, nullptr);
        PGM_COMMON_XML_ZYD_BITSTREAM_ID id(PGM_COMMON_XML_ENUM_BITSTREAM_ID);
        id.value = "b1";
        std::string error;
        // Starts true, so the passing call has to reset it to false.
        bool flag = true;
        // The accepted list is empty and the file still passes, so neither the type list nor the
        // device lookup applies to these extensions.
        EXPECT_TRUE(ZYD_UTIL::check_bitstream(root(), &id, {}, error, flag)) << name << ": " << error;
        EXPECT_FALSE(flag);
        // The pointer leads into the tree under root(), so this change is seen by the next call.
        // Encryption without a key file and key must then fail for the same input that has just
        // passed.
        path->attribute.encryption = true;
        EXPECT_FALSE(ZYD_UTIL::check_bitstream(root(), &id, {}, error, flag)) << name;
        EXPECT_EQ(error, "Missing key_file or key is not set.") << name;
        EXPECT_TRUE(flag);
    }
}

// Each row changes the attributes of one bitstream that is otherwise good, then runs the signing
// check followed by the encryption check. The rows pin which options exclude each other, which
// need a file, and that a named file must exist.
TEST_F(InputChecks, SigningAndEncryptionRules)
{
    const std::string pem = plain("sign.pem"), vky = plain("root.vky"), vek = plain("key.vek"), missing = file("missing.vek");
    const std::string image = image_of("zk.sof", "ZK1SG280LN2");
    struct CASE
    {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything. The PEM path and the
        // row's own file are therefore handed in as arguments.
        void (*change)(PGM_COMMON_XML_ZYD_PATH::_attribute_&, const std::string& pem, const std::string& file);
        bool helper_output; // the first output file is HELPER_RBF
        std::string file;   // the file a change names
        std::string error;  // "" passes
    };
    using A = PGM_COMMON_XML_ZYD_PATH::_attribute_;
    // The last rows link the two groups of options: finalize_encryption_later is refused alone but
    // passes together with sign_later, although the signing check accepts both.
    const CASE cases[] = {
        {"nothing set", [](A&, const std::string&, const std::string&) {}, true, "", ""},
        {"signing ON with sign_later",
         [](A& a, const std::string&, const std::string&) { a.signing = PGM_COMMON_XML_ENUM_ON, a.sign_later = true; }, false,
         "", "The signing and sign_later options cannot both be enabled at the same time"},
        {"signing without a PEM file", [](A& a, const std::string&, const std::string&) { a.signing = PGM_COMMON_XML_ENUM_PEM; },
         false, "", "Missing pem file"},
        {"signing with a missing PEM file",
         [](A& a, const std::string&, const std::string& f) { a.signing = PGM_COMMON_XML_ENUM_ON, a.signing_pem_file = f; },
         false, missing, cannot_find(FIO_PATH(missing).fullpath())},
        {"signing for a plain output",
         [](A& a, const std::string& p, const std::string&) { a.signing = PGM_COMMON_XML_ENUM_ON, a.signing_pem_file = p; },
         false, "", ""},
        {"signing for a helper output without vky",
         [](A& a, const std::string& p, const std::string&) { a.signing = PGM_COMMON_XML_ENUM_ON, a.signing_pem_file = p; },
         true, "", "Missing vky file"},
        {"signing for a helper output with vky",
         [](A& a, const std::string& p, const std::string& f) {
             // The vky file is demanded only for a helper output. With the same signing and PEM
             // settings, a plain output passes without it and a helper output fails with "Missing
             // vky file".
             a.signing = PGM_COMMON_XML_ENUM_ON, a.signing_pem_file = p, a.vky_file = f;
         },
         true, vky, ""},
        {"encryption with a key file but no key",
         [](A& a, const std::string&, const std::string& f) { a.encryption = true, a.key_file1 = f; }, false, vek,
         "Missing key_file or key is not set."},
        {"encryption with key file and key",
         [](A& a, const std::string&, const std::string& f) { a.encryption = true, a.key_file1 = f, a.key1 = "k"; }, false, vek,
         ""},
        {"finalize now and later",
         [](A& a, const std::string&, const std::string&) { a.finalize_encryption = a.finalize_encryption_later = true; }, false,
         "", "The finalize_encryption and finalize_encryption_later options cannot both be enabled at the same time"},
        {"finalize without a VEK file", [](A& a, const std::string&, const std::string&) { a.finalize_encryption = true; }, false,
         "", "Missing VEK file"},
        {"finalize with a missing VEK file",
         [](A& a, const std::string&, const std::string& f) { a.finalize_encryption = true, a.vek_file = f; }, false, missing,
         cannot_find(FIO_PATH(missing).fullpath())},
        {"finalize with a VEK file",
         [](A& a, const std::string&, const std::string& f) { a.finalize_encryption = true, a.vek_file = f; }, false, vek, ""},
        {"a VEK file without finalizing", [](A& a, const std::string&, const std::string& f) { a.vek_file = f; }, false, vek,
         "VEK file is specified but finalize encryption option is not enabled"},
        {"finalize later alone",
         [](A& a, const std::string&, const std::string&) { a.finalize_encryption_later = true; }, false, "",
         "Cannot skip encryption finalization if signing is enabled"},
        {"finalize later with sign_later",
         [](A& a, const std::string&, const std::string&) { a.finalize_encryption_later = a.sign_later = true; }, false, "", ""},
    };
    for (const CASE& c : cases)
    {
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        // The signing check reads the output type from the root, not from the bitstream, so each
        // row needs its output file there as well.
        add_output_file(c.helper_output ? ZYD_HELPER_RBF_FILE_TYPE : ZYD_RBF_FILE_TYPE);
        PGM_COMMON_XML_ZYD_PATH* path = add_bitstream("b1", image);
        ASSERT_NE(path, nullptr);
        c.change(path->attribute, pem, c.file);
        std::string error;
        // The && stops after a failed signing check, so the error text belongs to the first check
        // that failed and the encryption check cannot overwrite it.
        const bool passed = ZYD_UTIL::check_bitstream_signing_settings(root(), path, error) &&
                            ZYD_UTIL::check_bitstream_encryption_settings(path, error);
        EXPECT_EQ(passed, c.error.empty()) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // A setup without output files counts as one of another type.
    m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
    // No output file is added this time. Signing with a PEM file but no vky file passes, as it
    // does for a plain output.
    PGM_COMMON_XML_ZYD_PATH* path = add_bitstream("b1", image);
    path->attribute.signing = PGM_COMMON_XML_ENUM_ON;
    path->attribute.signing_pem_file = pem;
    std::string error;
    EXPECT_TRUE(ZYD_UTIL::check_bitstream_signing_settings(root(), path, error));
    // The signing check needs both root and path, the encryption check only the path. That is why
    // the list below reads object, path, path.
    EXPECT_FALSE(ZYD_UTIL::check_bitstream_signing_settings(nullptr, path, error));
    EXPECT_FALSE(ZYD_UTIL::check_bitstream_signing_settings(root(), nullptr, error));
    EXPECT_FALSE(ZYD_UTIL::check_bitstream_encryption_settings(nullptr, error));
    EXPECT_EQ(internal_errors(), (std::vector<std::string>{"object", "path", "path"}));
}

// A raw file passes when its declared type maps to a file type in the accepted list. A type that
// is no raw kind, such as SOF, fails with a different sentence even when the list contains
// FIO_SOF_FILE.
TEST_F(InputChecks, RawFileKindMustBeAccepted)
{
    const struct
    {
        PGM_COMMON_XML_ENUM type;
        std::vector<FIO_FILE_TYPE> accepted;
        // Two rows spell out 453 and 340 as literals, so renumbering the types behind the message
        // makes them fail.
        std::string error;
    } cases[] = {
        {PGM_COMMON_XML_ENUM_HEX, {FIO_HEX_FILE}, ""},
        {PGM_COMMON_XML_ENUM_RBF, {FIO_RBF_FILE}, ""},
        {PGM_COMMON_XML_ENUM_PUF, {FIO_PUF_FILE}, ""},
        {PGM_COMMON_XML_ENUM_WKEY, {FIO_WKEY_FILE}, ""},
        {PGM_COMMON_XML_ENUM_ZIP, {FIO_ZIP_FILE}, ""},
        {PGM_COMMON_XML_ENUM_ZIP, {FIO_HEX_FILE, FIO_RBF_FILE}, "Unrecognized input file type 453"},
        {PGM_COMMON_XML_ENUM_HEX, {}, "Unrecognized input file type 340"},
        {PGM_COMMON_XML_ENUM_SOF, {FIO_SOF_FILE}, "Unrecogized raw file type " + std::to_string(PGM_COMMON_XML_ENUM_SOF)},
    };
    PGM_COMMON_XML_ZYD_RAW_FILE_ID id(PGM_COMMON_XML_ENUM_RAW_FILE_ID);
    id.value = "r1";
    for (const auto& c : cases)
    {
        // The root is kept between rows, so r1 is set again each time and the latest type has to
        // win. The file name stays data.bin throughout, so the declared type decides, not the
        // extension.
        add_raw_file("r1", plain("data.bin"), c.type);
        std::string error;
        bool flag = false;
        EXPECT_EQ(ZYD_UTIL::check_raw_file(root(), &id, c.accepted, error, flag), c.error.empty()) << c.type;
        EXPECT_EQ(error, c.error) << c.type;
        // The flag stays false even in failing rows, whereas a failed check_bitstream sets it to
        // true.
        EXPECT_FALSE(flag);
    }
    // r1 still exists at this point, so the failure comes from the ID and not from an empty list.
    id.value = "r9";
    std::string error;
    bool flag = false;
    EXPECT_FALSE(ZYD_UTIL::check_raw_file(root(), &id, {FIO_HEX_FILE}, error, flag));
    EXPECT_EQ(error, "Missing raw file setting for raw_file_id r9");
    m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD); // no raw files at all
    EXPECT_FALSE(ZYD_UTIL::check_raw_file(root(), &id, {FIO_HEX_FILE}, error, flag));
    EXPECT_EQ(error, "Missing raw file setting for raw_file_id r9");
}

// An assignment may name a bitstream, a raw file or both. The bitstream is checked first, and its
// failure is final.
TEST_F(InputChecks, AssignmentIsCheckedThroughItsBitstreamFirst)
{
    add_raw_file("r1", plain("data.hex"), PGM_COMMON_XML_ENUM_HEX);
    add_bitstream("b1", image_of("zk.sof", "ZK1SG280LN2"));
    assign("both", "b9", "r1");  // a bitstream that does not exist wins over a good raw file
    assign("raw", "", "r1");
    assign("good", "b1");
    // Names a partition but no input. This fails, whereas a partition with no assignment at all
    // passes with assigned set to false.
    ASSERT_TRUE(set(ZYD_CMD_OPT_ASSIGNMENT, {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, "none"}}));
    const struct
    {
        const char* partition;
        bool passes;
        bool assigned;
        std::string error;
    } cases[] = {
        {"both", false, true, "Missing settings for bitstream ID b9."},
        {"raw", true, true, ""},
        {"good", true, true, ""},
        {"none", false, false, "Missing input setting for partition none"},
        {"unassigned", true, false, ""},
    };
    for (const auto& c : cases)
    {
        std::string error;
        // Starts as the opposite of the expected value, so each row proves that the call writes
        // it, on failure too.
        bool assigned = !c.assigned, flag = false;
        // Both file types are accepted, so no row can fail merely because of its type.
        EXPECT_EQ(ZYD_UTIL::check_assignment(root(), c.partition, {FIO_SOF_FILE, FIO_HEX_FILE}, assigned, error, flag), c.passes)
            << c.partition;
        EXPECT_EQ(assigned, c.assigned) << c.partition;
        EXPECT_EQ(error, c.error) << c.partition;
    }
}

// Two SRAM object files on a remote-update device in an Active Serial mode need a factory image.
TEST_F(InputChecks, SeveralSramObjectFilesNeedAFactoryImageForRemoteUpdate)
{
    // The two devices differ in having a remote-update record. Without one, two SRAM object files
    // pass even in x4 mode with no factory image.
    const std::string remote = image_of("remote.sof", "ZK1SG280LN2"), plain_device = image_of("plain.sof", "ZT5E064");
    const std::string derived_x4 = image_of("derived.sof", "ZK1SG280LN2", {"--prog-mode", "13"});
    enum FACTORY { NONE, FLASH_PARTITION, MBR_PARTITION };
    const struct
    {
        const char* what;
        std::string image;
        // Two inputs are assigned in every row. This says how many are SRAM object files; the rest
        // are plain .rbf files.
        unsigned sof_count;
        PGM_COMMON_XML_ENUM mode; // _INVALID__: no settings, the mode comes from the first image
        FACTORY factory;
        bool passes;
    } cases[] = {
        {"x4 without factory image", remote, 2, PGM_COMMON_XML_ENUM_ASX4, NONE, false},
        {"x1 without factory image", remote, 2, PGM_COMMON_XML_ENUM_ASX1, NONE, false},
        {"derived x4 without factory image", derived_x4, 2, PGM_COMMON_XML_ENUM__INVALID__, NONE, false},
        {"x4 with a flash partition", remote, 2, PGM_COMMON_XML_ENUM_ASX4, FLASH_PARTITION, true},
        {"x4 with an MBR partition", remote, 2, PGM_COMMON_XML_ENUM_ASX4, MBR_PARTITION, true},
        {"passive serial", remote, 2, PGM_COMMON_XML_ENUM_PS, NONE, true},
        {"one SRAM object file", remote, 1, PGM_COMMON_XML_ENUM_ASX4, NONE, true},
        {"no remote-update record", plain_device, 2, PGM_COMMON_XML_ENUM_ASX4, NONE, true},
    };
    for (const auto& c : cases)
    {
        m_root = std::make_unique<PGM_COMMON_XML_ZYD_ZYD>(PGM_COMMON_XML_ENUM_ZYD);
        for (unsigned i = 0; i < 2; ++i)
        {
            const std::string id = "b" + std::to_string(i);
            // With a count of 1, b0 gets the image and b1 gets pageb1.rbf, so the row still has
            // two pages but only one of them counts.
            add_bitstream(id, i < c.sof_count ? c.image : plain("page" + id + ".rbf"));
            assign("P" + id, id);
        }
        if (c.mode != PGM_COMMON_XML_ENUM__INVALID__)
            set_mode(c.mode);
        // The rule is met by a partition called FACTORY_IMAGE, either directly on the flash device
        // or inside an MBR partition. With NONE only the device ID is set.
        ZYD_FILE_ASSISTANT::PARAMS device{{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "f1"}};
        if (c.factory == FLASH_PARTITION)
            device.push_back({ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, "FACTORY_IMAGE"});
        if (c.factory == MBR_PARTITION)
            device.insert(device.end(), {{ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, "PARTITION_A2 (CONFIG)"},
                                         {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID, "FACTORY_IMAGE"}});
        ASSERT_TRUE(set(ZYD_CMD_OPT_FLASH_DEVICE, device));
        std::string error;
        bool flag = false;
        EXPECT_EQ(ZYD_UTIL::check_assignment_bitstream_settings(root(), error, flag), c.passes) << c.what;
        EXPECT_EQ(flag, !c.passes) << c.what;
        // find gives 0 when the error begins with the sentence and npos when it is absent, so one
        // comparison serves both outcomes without fixing the rest of the text.
        EXPECT_EQ(error.find("Multiple SOF files been assigned to the flash device."), c.passes ? std::string::npos : 0)
            << c.what;
    }
    EXPECT_TRUE(internal_errors().empty());
}
