// The input side of a new model: the collected options of a group, the input image with its
// prechecks and scheme, and the ";" lists of keys, raw files and certificates.
#include "cmd_test_util.h"

#include <sys/stat.h>

#include "pgm_device.h"

namespace
{
using LINES = std::vector<std::string>;

// Drives the step that turns a command's input text into a setup model, and compares the model,
// the messages and the framework's own state with tables. command() sets the modes, input, output
// and options; set_option() writes collected options into the model; set_input_file() then checks
// the input and adds bitstream or certificate elements. lines() shows the model as text, posted()
// the messages, and ACCESS the state that has no text form. The files are made before a table's
// loop, and each case starts with its own command(), so its expected model holds nothing of the
// case before.
class InputSetup : public ModelTest
{
};

// find_option() copies a group's collected pairs and marks them used, find_param() only looks one
// up, and set_option() writes a group into the model. The check list is read between the steps to
// tell the three apart.
TEST_F(InputSetup, CollectedOptionsOfAGroup)
{
    command("c", "", "", {"key_file=k.txt", "mode=asx4", "compression=on"});
    ZYD_FILE_ASSISTANT::PARAMS params{{param(163), "own"}};
    framework().find_option(ZYD_CMD_OPT_BITSTREAM, params);
    // The second call shows that find_option() appends and neither clears nor merges: the caller's
    // own pair stays first and the two bitstream pairs then stand twice, which makes five entries.
    framework().find_option(ZYD_CMD_OPT_BITSTREAM, params);
    // the boolean "compression" was filed as "1"
    const ZYD_FILE_ASSISTANT::PARAMS twice{{param(163), "own"}, {param(158), "k.txt"}, {param(138), "1"},
                                           {param(158), "k.txt"}, {param(138), "1"}};
    EXPECT_EQ(params, twice);
    EXPECT_TRUE(ACCESS::check_list(framework())[param(158)]);
    // mode is filed under the settings group, so collecting the bitstream group must leave it
    // unused.
    EXPECT_FALSE(ACCESS::check_list(framework())[param(15)]);

    // A marker value: a failed search must leave the caller's pair as it was, which the comparison
    // after the two misses checks.
    ZYD_FILE_ASSISTANT::PARAM pair{param(1), "untouched"};
    EXPECT_FALSE(framework().find_param(ZYD_CMD_OPT_BITSTREAM, param(156), pair));
    EXPECT_FALSE(framework().find_param(ZYD_CMD_OPT_OUTPUT_FILE, param(74), pair));
    EXPECT_EQ(pair, (ZYD_FILE_ASSISTANT::PARAM{param(1), "untouched"}));
    EXPECT_TRUE(framework().find_param(ZYD_CMD_OPT_SETTINGS, param(15), pair));
    EXPECT_EQ(pair, (ZYD_FILE_ASSISTANT::PARAM{param(15), "420"}));
    // Finding mode through find_param() does not count as use. If it did, the check for unused
    // options could no longer notice a mode that never reached the model.
    EXPECT_FALSE(ACCESS::check_list(framework())[param(15)]);

    // A group without collected options is a success and adds no element, so the model below shows
    // the settings alone.
    EXPECT_TRUE(framework().set_option(ZYD_CMD_OPT_FLASH_LOADER)); // nothing collected
    EXPECT_TRUE(framework().set_option(ZYD_CMD_OPT_SETTINGS));
    EXPECT_TRUE(ACCESS::check_list(framework())[param(15)]);
    EXPECT_EQ(lines(), (LINES{"zyd", "  settings mode=ASX4"}));

    // Without a model set_option() fails with an internal error that names the condition. The size
    // is asserted first because the line after it indexes the list.
    ACCESS::drop_model(framework());
    EXPECT_FALSE(framework().set_option(ZYD_CMD_OPT_SETTINGS));
    ASSERT_EQ(msg_capture::internal_errors().size(), 1u);
    EXPECT_EQ(msg_capture::internal_errors()[0].condition, "m_zyd");
}

// One input file with its output: the model, the device and the scheme left behind.
TEST_F(InputSetup, OneInputFile)
{
    // The two XK7A032 images differ only in their last number: under the same mode=asx4 the one
    // made with 17 forces INTERNAL, while the one made with 13 keeps ASX4.
    image("x17.sof", "XK7A032", 17);
    image("x13.sof", "XK7A032", 13);
    image("z.sof", "ZK1SG280LN2", 13);
    image("z.rbf", "ZK1SG280LN2", {}, true);
    // A plain .pof or .vky is accepted and leaves no device behind, whereas the refusals further
    // down show a plain .sof or .rbf failing to parse.
    plain("a.pof");
    plain("k.vky");
    const std::string cwd_placeholder = full("input_auto.sof");
    const struct
    {
        std::string modes, input, output;
        std::vector<std::string> options;
        LINES model;
        // Empty when no device is expected, as for the placeholder, the .pof and the .vky.
        std::string device;
        // ILLEGAL stands for no scheme chosen. AS_X4 appears only where mode=asx4 is given and the
        // image does not override it.
        PGMIO_CONFIG_SCHEME scheme;
    } cases[] = {
        // the modes without an input name the placeholder, which need not exist
        {"h", "", "out.rbf", {}, {"zyd", "  bitstreams", "    bitstream id=Bitstream_1", "      path: " + cwd_placeholder},
         "", PGMIO_CONFIG_SCHEME_ILLEGAL},
        // no precheck for a programmer object file: no device
        {"c", "a.pof", "out.jic", {}, {"zyd", "  bitstreams", "    bitstream id=Bitstream_1", "      path: " + full("a.pof")},
         "", PGMIO_CONFIG_SCHEME_ILLEGAL},
        // an internal-image scheme of a family-73 image overrides the mode option
        {"c", "x17.sof", "out.pof", {"mode=asx4"},
         {"zyd", "  settings mode=INTERNAL", "  bitstreams", "    bitstream id=Bitstream_1", "      path: " + full("x17.sof")},
         "XK7A032", PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE},
        {"c", "x13.sof", "out.pof", {"mode=asx4"},
         {"zyd", "  settings mode=ASX4", "  bitstreams", "    bitstream id=Bitstream_1", "      path: " + full("x13.sof")},
         "XK7A032", PGMIO_CONFIG_SCHEME_AS_X4},
        {"c", "z.sof", "sub/../out.rbf", {}, {"zyd", "  bitstreams", "    bitstream id=Bitstream_1", "      path: " + full("z.sof")},
         "ZK1SG280LN2", PGMIO_CONFIG_SCHEME_ILLEGAL},
        {"c", "z.rbf", "out.jic", {}, {"zyd", "  bitstreams", "    bitstream id=Bitstream_1", "      path: " + full("z.rbf")},
         "ZK1SG280LN2", PGMIO_CONFIG_SCHEME_ILLEGAL},
        // a key programming file: encryption with the output as its key file, the user's options after
        {"c", "z.sof", "keys.ekp", {"key_file=k.txt"},
         {"zyd", "  bitstreams", "    bitstream id=Bitstream_1",
          "      path ekp_file=" + full("keys.ekp") + " encryption=true key_file1=k.txt: " + full("z.sof")},
         "ZK1SG280LN2", PGMIO_CONFIG_SCHEME_ILLEGAL},
        {"c", "z.sof", "keys.ekp", {"ekp_file=mine.ekp"},
         {"zyd", "  bitstreams", "    bitstream id=Bitstream_1", "      path ekp_file=mine.ekp encryption=true: " + full("z.sof")},
         "ZK1SG280LN2", PGMIO_CONFIG_SCHEME_ILLEGAL},
        // one existing key file is an input like any other: no split
        {"c", "k.vky", "out.jam", {}, {"zyd", "  bitstreams", "    bitstream id=Bitstream_1", "      path: " + full("k.vky")},
         "", PGMIO_CONFIG_SCHEME_ILLEGAL},
    };
    for (const auto& c : cases)
    {
        command(c.modes, c.input, c.output, c.options);
        // Settings go in first, so set_input_file() meets a model that already says ASX4; the
        // x17.sof case relies on this order, as it expects that value to end as INTERNAL. Without
        // a mode option the call still succeeds and adds no settings element.
        ASSERT_TRUE(framework().set_option(ZYD_CMD_OPT_SETTINGS));
        EXPECT_TRUE(framework().set_input_file()) << c.input;
        EXPECT_EQ(lines(), c.model) << c.input;
        const PGM_DEVICE* device = ACCESS::device(framework());
        // A null device is compared as an empty name, so one table column covers both outcomes.
        EXPECT_EQ(device ? device->get_name() : "", c.device) << c.input;
        EXPECT_EQ(ACCESS::config_scheme(framework()), c.scheme) << c.input;
        EXPECT_TRUE(posted().empty()) << c.input;
        EXPECT_TRUE(msg_capture::internal_errors().empty()) << c.input;
        // By now mode was used by set_option(), and key_file or ekp_file by set_input_file(). An
        // entry that is still false would be an option that was accepted but lost on the way to
        // the model.
        for (const auto& [p, used] : ACCESS::check_list(framework()))
            EXPECT_TRUE(used) << c.input << " " << p;
    }
}

// Several inputs joined by ";" for the outputs that take them.
TEST_F(InputSetup, ListsOfInputs)
{
    for (const char* name : {"k1.vky", "k2.vky", "k3.vky", "k4.vky", "k5.vky", "k6.vky", "a.cer", "b.der", "b.pem"})
        plain(name);
    // Six raw files are one more than the five keys that pass below. Six keys for a .jam are
    // refused in the next test, so this shows that the limit does not hold for a manifest.
    for (int n = 1; n <= 6; ++n)
        image("r" + std::to_string(n) + ".rbf", "ZK1SG280LN2", {}, true);
    // The folder has to exist for "sub/../k2.vky": a POSIX lookup fails at a missing folder even
    // when ".." leaves it again at once.
    std::ignore = mkdir(full("sub").c_str(), 0777);
    // The settings text is joined directly to the tag and so brings its own leading blank: "
    // key_file1=k.txt" gives "path key_file1=k.txt: " and then the file. Ids count from 1 over the
    // pieces that are kept, so a dropped empty piece leaves no gap.
    const auto bitstream = [](int n, const std::string& path, const std::string& settings = "") {
        return LINES{"    bitstream id=Bitstream_" + std::to_string(n), "      path" + settings + ": " + path};
    };
    const auto with = [](LINES head, const std::vector<LINES>& parts) {
        for (const LINES& part : parts)
            head.insert(head.end(), part.begin(), part.end());
        return head;
    };
    const struct
    {
        std::string input, output;
        // An option given once applies to each piece: the single key_file=k.txt appears on both
        // bitstreams of the first case.
        std::vector<std::string> options;
        LINES model;
        // What the framework holds as its input afterwards is the first piece as typed, not the
        // joined text.
        std::string input_after;
    } cases[] = {
        // each piece resolves on its own, so "sub/.." folds into nothing but its own piece
        {"k1.vky;sub/../k2.vky", "out.jam", {"key_file=k.txt"},
         with({"zyd", "  bitstreams"}, {bitstream(1, full("k1.vky"), " key_file1=k.txt"), bitstream(2, full("k2.vky"), " key_file1=k.txt")}),
         "k1.vky"},
        {"k1.vky;k2.vky;k3.vky;k4.vky;k5.vky", "out.jbc", {},
         with({"zyd", "  bitstreams"}, {bitstream(1, full("k1.vky")), bitstream(2, full("k2.vky")), bitstream(3, full("k3.vky")),
                                        bitstream(4, full("k4.vky")), bitstream(5, full("k5.vky"))}),
         "k1.vky"},
        // any number of raw files for a manifest; empty pieces are dropped
        {"r1.rbf;;r2.rbf;r3.rbf;r4.rbf;r5.rbf;r6.rbf;", "out.rim", {},
         with({"zyd", "  bitstreams"}, {bitstream(1, full("r1.rbf")), bitstream(2, full("r2.rbf")), bitstream(3, full("r3.rbf")),
                                        bitstream(4, full("r4.rbf")), bitstream(5, full("r5.rbf")), bitstream(6, full("r6.rbf"))}),
         "r1.rbf"},
        {"a.cer;b.der", "out.chain", {}, {"zyd", "  certs", "    cert: " + full("a.cer"), "    cert: " + full("b.der")}, "a.cer"},
    };
    for (const auto& c : cases)
    {
        command("c", c.input, c.output, c.options);
        EXPECT_TRUE(framework().set_input_file()) << c.input;
        EXPECT_EQ(lines(), c.model) << c.input;
        EXPECT_EQ(ACCESS::input_file(framework()).text(), c.input_after) << c.input;
        EXPECT_TRUE(posted().empty()) << c.input;
    }
}

// Every refusal says one thing and keeps what was written before it.
TEST_F(InputSetup, Refusals)
{
    // These files exist but hold no image, so bad.rbf and bad.sof get past the search for the file
    // and fail in parsing.
    for (const char* name : {"k1.vky", "k2.vky", "k3.vky", "k4.vky", "k5.vky", "k6.vky", "a.cer", "b.pem", "bad.rbf", "bad.sof"})
        plain(name);
    // Made with the same arguments as the .rbf images above but named .sof. It is handled as a SOF
    // file because of its name and refused as corrupted.
    image("raw.sof", "ZK1SG280LN2", {}, true);
    image("unknown.sof", "NOSUCHDEVICE");
    // One key more than is accepted. The text is then treated as a single file name, so the
    // message shows the full path of the whole text, semicolons included.
    const std::string six = "k1.vky;k2.vky;k3.vky;k4.vky;k5.vky;k6.vky";
    // Starts with a blank because it follows the sentence that names the SOF file. A bad RBF file
    // gets only a short reason, without the path a second time.
    const std::string corrupted_sof = " Failed to parse " + full("bad.sof") +
                                      ". The file is corrupted or the targeted device is not supported.";
    const struct
    {
        std::string modes, input, output;
        // Key lists report the joined text with its full path, but a missing certificate is
        // reported alone and as typed: "a.cer;missing.cer" names just missing.cer.
        std::string message;
        // Nothing is rolled back: only the root stands when the first piece already failed, and
        // the accepted pieces stay when a later one did.
        LINES model;
    } cases[] = {
        {"c", "", "", "19510: Incomplete command. Use \"-h\" or \"--help\" option to display command information.", {"zyd"}},
        {"c", "missing.sof", "", "19509: Cannot locate file " + full("missing.sof") + ".", {"zyd"}},
        {"c", "missing.sof", "out.rbf", "19509: Cannot locate file " + full("missing.sof") + ".", {"zyd"}},
        {"c", six, "out.jam", "19509: Cannot locate file " + full(six) + ".", {"zyd"}},
        // a piece of the wrong kind names the whole text; earlier pieces stay
        {"c", "k1.vky;a.cer", "out.jam", "19509: Cannot locate file " + full("k1.vky;a.cer") + ".",
         {"zyd", "  bitstreams", "    bitstream id=Bitstream_1", "      path: " + full("k1.vky")}},
        {"c", "k1.vky;k2.vky", "out.rim", "19509: Cannot locate file " + full("k1.vky;k2.vky") + ".", {"zyd"}},
        {"c", "a.cer;b.pem", "out.chain",
         "19516: Detected Orvanta settings error: Invalid input cert type with extension:.pem. The input file must be in "
         ".cer or .der extension.",
         {"zyd", "  certs", "    cert: " + full("a.cer")}},
        {"c", "a.cer;missing.cer", "out.bin", "19509: Cannot locate file missing.cer.", {"zyd", "  certs", "    cert: " + full("a.cer")}},
        {"c", "bad.rbf", "out.jic", "20413: Failed to parse RBF file " + full("bad.rbf") + ". The file is corrupted.", {"zyd"}},
        {"c", "bad.sof", "out.rbf", "20413: Failed to parse SOF file " + full("bad.sof") + "." + corrupted_sof, {"zyd"}},
        {"c", "raw.sof", "out.rbf",
         "20413: Failed to parse SOF file " + full("raw.sof") + ". Failed to parse " + full("raw.sof") +
             ". The file is corrupted or the targeted device is not supported.",
         {"zyd"}},
        {"c", "unknown.sof", "out.rbf",
         "20413: Failed to parse SOF file " + full("unknown.sof") + ". Failed to parse " + full("unknown.sof") +
             ". The file is corrupted or the targeted device is not supported.",
         {"zyd"}},
    };
    for (const auto& c : cases)
    {
        command(c.modes, c.input, c.output);
        EXPECT_FALSE(framework().set_input_file()) << c.input;
        // The whole list is compared, so a second message about the same input would fail the case
        // as well.
        EXPECT_EQ(posted(), LINES{c.message}) << c.input;
        EXPECT_EQ(lines(), c.model) << c.input;
        EXPECT_TRUE(msg_capture::internal_errors().empty()) << c.input;
    }
}
} // namespace
