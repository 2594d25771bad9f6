// The generation driver: which outputs and passes run, what each pass writes, the set-ups applied
// between conversion and writing, the chain files' device chains, and that any failed writer
// call fails its pass with an error naming the output and leaves no file behind.
#include <sys/stat.h>

#include "generate_fixture.h"
#include "image_files.h"
#include "pgmio_container.h"

namespace convert_test
{
namespace
{
// The name carries no extension, since the writer adds ".rbf". The last argument is ready XML,
// normally from ids(), and is inserted unescaped.
std::string rbf_output(const std::string& name, const std::string& bitstream_ids)
{
    return "<output_file type=\"RBF\" name=\"" + name + "\" directory=\"$T\">" + bitstream_ids + "</output_file>";
}

// Gives one bitstream_id element per name, in list order. A list of several ids makes one output
// file run several passes.
std::string ids(std::initializer_list<const char*> list)
{
    std::string text;
    for (const char* id : list)
        text += std::string("<bitstream_id>") + id + "</bitstream_id>";
    return text;
}

// Three bitstreams, the second of an image that is not there.
std::string three_bitstreams(const std::string& outputs, const char* missing = "Bitstream_2")
{
    std::string bitstreams;
    // All three ids are declared, but the one equal to missing points at $T/missing.sof, which no
    // test creates. By default the second bitstream is the one that cannot be read.
    for (const char* id : {"Bitstream_1", "Bitstream_2", "Bitstream_3"})
        bitstreams += std::string("<bitstream id=\"") + id + "\"><path>$T/" +
                      (std::string(id) == missing ? "missing" : id) + ".sof</path></bitstream>";
    return "<zyd version=\"1\"><bitstreams>" + bitstreams + "</bitstreams><output_files>" + outputs +
           "</output_files></zyd>\n";
}

unsigned mode_of(const std::string& path)
{
    struct stat st;
    // The mask keeps the permission bits together with the set-id and sticky bits. A failed stat
    // gives 0xFFFF, which lies above the largest masked value 07777, so a missing file cannot pass
    // for a real mode.
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0xFFFFu;
}

std::size_t count_lines(const std::string& journal, const std::string& text)
{
    std::size_t count = 0;
    // Counts occurrences, moving on by one character after each match, so a text found twice on
    // one line counts twice.
    for (std::size_t at = journal.find(text); at != std::string::npos; at = journal.find(text, at + 1))
        ++count;
    return count;
}

class Driver : public GenerateTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because image() writes into the test's folder.
        GenerateTest::SetUp();
        for (const char* id : {"Bitstream_1", "Bitstream_2", "Bitstream_3"})
            image(std::string(id) + ".sof", "ZK1SG280LN2");
    }
    // Generates the loaded setup under the journal; the journal's text with the folder as "$T".
    bool generate(std::string* journal = nullptr)
    {
        // Messages are cleared first so that errors() afterwards describes this run alone. A test
        // may call this repeatedly on one loaded set-up, for instance after removing a file.
        msg_capture::clear();
        STANDIN_JOURNAL::start();
        const bool generated = ZYD_UTIL::generate(root());
        // The text is taken before the journal is stopped, and the caller's string is replaced,
        // not appended to. Searches after a second call therefore see just the second run.
        if (journal != nullptr)
            *journal = replace_all(STANDIN_JOURNAL::text(), at(""), "$T/");
        STANDIN_JOURNAL::stop();
        EXPECT_TRUE(msg_capture::internal_errors().empty());
        // Runs after successful and failed generations alike, so each test using this method also
        // checks that a failure path lets go of what it took.
        expect_everything_released();
        return generated;
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(at(name)); }
};

TEST_F(Driver, NoOutputFilesIsSuccessWithNothingWritten)
{
    load("<zyd version=\"1\"><bitstreams><bitstream id=\"Bitstream_1\"><path>$T/top.sof</path></bitstream>"
         "</bitstreams></zyd>\n");
    std::string journal;
    EXPECT_TRUE(generate(&journal));
    EXPECT_EQ(journal, "");
}

TEST_F(Driver, AFailedOutputFileStopsTheOnesAfterIt)
{
    // The third bitstream's image is present, so third.rbf could be written if it were tried; its
    // absence comes from the stop after the second output.
    load(three_bitstreams(rbf_output("first", ids({"Bitstream_1"})) + rbf_output("second", ids({"Bitstream_2"})) +
                          rbf_output("third", ids({"Bitstream_3"}))));
    EXPECT_FALSE(generate());
    EXPECT_TRUE(exists("first.rbf"));
    EXPECT_FALSE(exists("second.rbf"));
    EXPECT_FALSE(exists("third.rbf")) << "not attempted";
}

// Every pass runs, with a setup of its own, and writes its own path; one failed pass fails the
// output file.
TEST_F(Driver, EveryPassRunsOnItsOwnSetupAndPath)
{
    // This time the first image is the missing one, so the first pass fails while the two after it
    // can still succeed. That is the opposite of separate output files, where a failure ends the
    // run.
    load(three_bitstreams(rbf_output("out", ids({"Bitstream_1", "Bitstream_2", "Bitstream_3"})), "Bitstream_1"));
    std::string journal;
    EXPECT_FALSE(generate(&journal));
    EXPECT_FALSE(exists("out.rbf"));
    // The first pass writes out.rbf and the later ones add their number, giving out_1.rbf and
    // out_2.rbf.
    EXPECT_TRUE(image_files::read_bytes(at("out_1.rbf")).size() > 0);
    EXPECT_TRUE(image_files::read_bytes(at("out_2.rbf")).size() > 0);
    // Three set-ups for three passes, the failing one included: the set-up is made before the pass
    // fails, and none of them is shared.
    EXPECT_EQ(count_lines(journal, "ccf.new()"), 3u);
    // No set-up may remain alive, the one of the failed pass included.
    EXPECT_EQ(STANDIN_JOURNAL::live(STANDIN_LIVE_SETUP), 0);
}

// The CvP set-up, then the HPS one, run between conversion and writing; not for a
// partial-reconfiguration output.
TEST_F(Driver, CvpThenHpsSetUpsButNotForPartialReconfiguration)
{
    load(bitstream_setup("<path>$T/cvp.sof</path>", "<output_file type=\"RBF\" name=\"out\" directory=\"$T\" cvp=\"true\" "
                                                    "hps=\"true\">" + ids({"Bitstream_1"}) + "</output_file>"));
    std::string journal;
    EXPECT_TRUE(generate(&journal));
    const auto cvp = journal.find("element.set_cvp_pcie_enabled_flag(1)"), hps = journal.find("element.support_hps_iocsr");
    const auto written = journal.find("writer.write_file($T/out.periph.rbf)");
    // Both positions are asserted before they are compared, because npos is the largest value and
    // an absent HPS call would otherwise pass as coming after the CvP one.
    ASSERT_NE(cvp, std::string::npos);
    ASSERT_NE(hps, std::string::npos);
    EXPECT_LT(cvp, hps);
    EXPECT_LT(hps, written);

    // The same two flags are set on a partial-reconfiguration output, so what differs is the
    // output type and not the options.
    load(bitstream_setup("<path>$T/mask.pmsf</path>", "<output_file type=\"PRRBF\" name=\"pr\" directory=\"$T\" "
                                                      "cvp=\"true\" hps=\"true\">" + ids({"Bitstream_1"}) + "</output_file>"));
    EXPECT_TRUE(generate(&journal)) << testing::PrintToString(errors());
    EXPECT_EQ(journal.find("set_cvp_pcie_enabled_flag"), std::string::npos);
    EXPECT_EQ(journal.find("support_hps_iocsr"), std::string::npos);
    EXPECT_TRUE(exists("pr.rbf"));
}

// Types a loaded setup may name that no writer takes pass the check beside an output file that
// takes the input, and are refused, each with its sentence, before anything of theirs is written.
TEST_F(Driver, TypesNoWriterTakesAreRefusedWithASentence)
{
    // A null secondary leaves the secondary_file element out, so the same builder serves rows that
    // fail on the output's own type and rows that fail on a secondary file.
    const auto output = [](const char* type, const char* secondary) {
        return std::string("<output_file type=\"") + type + "\" name=\"out\" directory=\"$T\">" +
               (secondary != nullptr ? std::string("<secondary_file type=\"") + secondary + "\" name=\"s\"/>" : "") +
               ids({"Bitstream_1"}) + "</output_file>";
    };
    const struct
    {
        const char* type;
        const char* secondary;
        // The text inside the settings error; settings_error() wraps it before the comparison. MAP
        // has no sentence of its own and is reported by its number, 20.
        const char* sentence;
    } cases[] = {
        {"CVP_CORE_RBF", nullptr,
         "Output file type CVP_CORE_RBF is not an output file of its own. Select PERIPH_RBF, PERIPH_JIC or PERIPH_POF "
         "with cvp set instead."},
        {"HPS_CORE_RBF", nullptr,
         "Output file type HPS_CORE_RBF is not an output file of its own. Select PERIPH_RBF, PERIPH_JIC, PERIPH_POF or "
         "PERIPH_RPD with hps set instead."},
        {"RBF", "SOF", "Secondary file s has type SOF, which is not a secondary file type."},
        {"RBF", "HPS_CORE_RBF", "Secondary file s has type HPS_CORE_RBF, which is not a secondary file type."},
        {"RBF", "PUF", "Secondary file s has type PUF, which is not a secondary file type."},
        {"MAP", nullptr, "Unrecognized output file type 20"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + (c.secondary != nullptr ? c.secondary : ""));
        // The plain RBF output ahead of the refused one is what lets the check pass, and it also
        // shows how far the run got.
        load(bitstream_setup("<path>$T/top.sof</path>", rbf_output("first", ids({"Bitstream_1"})) + output(c.type, c.secondary)));
        bool may_save = false, may_generate = false, text_flag = false;
        std::string error;
        // The check accepts the set-up, so the refusal has to come from the generation itself.
        EXPECT_TRUE(ZYD_UTIL::check(root(), may_save, may_generate, error, text_flag, true)) << error;
        std::string journal;
        EXPECT_FALSE(generate(&journal));
        // Exactly one error is expected, so a second, general "Cannot generate" message would fail
        // the row.
        EXPECT_EQ(errors(), std::vector<std::string>{settings_error(c.sentence)});
        EXPECT_TRUE(exists("first.rbf"));
        // Searches for the common beginning of the paths, so no writer call for the refused output
        // passes unnoticed, whatever extension it would use. The first output's path does not
        // match.
        EXPECT_EQ(journal.find("writer.write_file($T/out"), std::string::npos);
    }
}

TEST_F(Driver, StaplFileFromAnEncryptionKeyIsPrivateAndWarns)
{
    load(bitstream_setup("<path>$T/root.vky</path>", "<output_file type=\"JAM\" name=\"vky\" directory=\"$T\" "
                                                     "device=\"ZK1SG280LN2\">" + ids({"Bitstream_1"}) + "</output_file>"));
    // Succeeds with the helper image in place, which ties the failure below to the removal of that
    // one file.
    EXPECT_TRUE(generate()) << testing::PrintToString(errors());
    std::filesystem::remove(at("data/helpers/ZK1SG280LN2_2.rbf"));
    EXPECT_FALSE(generate());
    // The cause is posted first and the error naming the output second.
    EXPECT_EQ(errors(), (std::vector<std::string>{"Detected Orvanta settings error: Missing helper image "
                                                  "$T/data/helpers/ZK1SG280LN2_2.rbf of device 'ZK1SG280LN2'.",
                                                  "Cannot generate programming file $T/vky.jam"}));
    // Puts the helper image back, because the encryption-key output below is for the same device.
    image("data/helpers/ZK1SG280LN2_2.rbf", "ZK1SG280LN2");
    load(bitstream_setup("<path>$T/key.vek</path>", "<output_file type=\"JAM\" name=\"out\" directory=\"$T\" "
                                                    "device=\"ZK1SG280LN2\">" + ids({"Bitstream_1"}) + "</output_file>"));
    EXPECT_TRUE(generate()) << testing::PrintToString(errors());
    bool warned = false;
    // Keeps the result once a match is found, so the warning may stand anywhere among the
    // messages.
    for (const auto& message : msg_capture::messages())
        warned = warned || (message.kind == MSG_KIND_W && message.text.find("plaintext") != std::string::npos);
    EXPECT_TRUE(warned);
    // Readable and writable by the owner alone, because the file carries the key. The chain file
    // made from an ordinary image further down has mode 0644.
    EXPECT_EQ(mode_of(at("out.jam")), 0600u);
    PGMIO_CONTAINER_READER reader(at("out.jam"));
    ASSERT_TRUE(reader.read()) << reader.get_error();
    ASSERT_EQ(reader.section_data("KEYS").size(), 1u);
    EXPECT_NE(reader.section_data("KEYS").front().find("vek"), std::string::npos) << "the key file's bytes";
}

// A chain description file's devices make the chain; the SVF operations are those of the file
// options for a setup's own chain only.
TEST_F(Driver, ChainFilesTakeTheDevicesOfAChainDescription)
{
    // Holds a comment, a device with a file, an empty line and a device without a file. The
    // comment and the empty line must not count as devices, so two entries are expected.
    write("chain.cdf", "# two devices\nZK1SG280LN2 " + at("Bitstream_1.sof") + "\n\nXK7A032\n");
    load(bitstream_setup("<path>$T/chain.cdf</path>",
                         "<output_file type=\"JAM\" name=\"out\" directory=\"$T\">" + ids({"Bitstream_1"}) + "</output_file>"));
    EXPECT_TRUE(generate()) << testing::PrintToString(errors());
    PGMIO_CONTAINER_READER reader(at("out.jam"));
    ASSERT_TRUE(reader.read()) << reader.get_error();
    const auto devices = reader.section_data("CHNE");
    ASSERT_EQ(devices.size(), 2u);
    // The name starts four bytes into each entry. The lengths are those of the names: 11
    // characters for ZK1SG280LN2 and 7 for XK7A032.
    EXPECT_EQ(devices[0].substr(4, 11), "ZK1SG280LN2");
    EXPECT_EQ(devices[1].substr(4, 7), "XK7A032");
    // 0644 has no write bits for group or others, so masking with ~0022 leaves 0644. The
    // expectation holds for a process running with the usual umask of 022.
    EXPECT_EQ(mode_of(at("out.jam")), 0644u & ~0022u);

    std::string journal;
    load(bitstream_setup("<path>$T/lp.sof</path>", "<output_file type=\"SVF\" name=\"sof\" directory=\"$T\">"
                                                   "<file_options operation=\"V\"/>" + ids({"Bitstream_1"}) + "</output_file>"));
    EXPECT_TRUE(generate(&journal)) << testing::PrintToString(errors());
    // Operation "V" by itself becomes mask 0x00000002 on the element of the set-up's own chain.
    EXPECT_NE(journal.find("element.operation_mask = 0x00000002"), std::string::npos);
    load(bitstream_setup("<path>$T/chain.cdf</path>", "<output_file type=\"SVF\" name=\"cdf\" directory=\"$T\">"
                                                      "<file_options operation=\"V\"/>" + ids({"Bitstream_1"}) + "</output_file>"));
    // The same file options are given with a chain description. They are not applied, so no
    // operation_mask call appears in the journal, and the run fails on the device that has no
    // file.
    EXPECT_FALSE(generate(&journal)) << "the second device has no programming file to verify";
    EXPECT_EQ(journal.find("element.operation_mask"), std::string::npos);
}

TEST_F(Driver, AnUnknownChainDeviceIsRefusedWithItsLine)
{
    write("chain.cdf", "ZK1SG280LN2\nNO_SUCH_DEVICE\n");
    load(bitstream_setup("<path>$T/chain.cdf</path>",
                         "<output_file type=\"JBC\" name=\"out\" directory=\"$T\">" + ids({"Bitstream_1"}) + "</output_file>"));
    EXPECT_FALSE(generate());
    EXPECT_EQ(errors(), (std::vector<std::string>{"Can't read $T/chain.cdf: line 2: no device 'NO_SUCH_DEVICE' is known",
                                                  "Cannot generate programming file $T/out.jbc"}));
}

// The calls of the stand-ins a generation of the loaded setup makes, and the indices of those
// that a writer's failure could answer.
std::vector<std::size_t> fallible_writer_calls(PGM_COMMON_XML_ZYD_ZYD* root, std::vector<STANDIN_JOURNAL_ENTRY>& entries)
{
    // The run's result is not looked at, since callers have already seen the set-up succeed. It
    // serves as a recording whose indices are used to break later runs, so those runs must make
    // the same calls in the same order.
    STANDIN_JOURNAL::start();
    ZYD_UTIL::generate(root);
    entries = STANDIN_JOURNAL::entries();
    STANDIN_JOURNAL::stop();
    // The indices count all journal entries, not just the writers' calls, because fail_entry()
    // takes a position in the whole journal.
    std::vector<std::size_t> indices;
    for (std::size_t index = 0; index < entries.size(); ++index)
    {
        const STANDIN_JOURNAL_ENTRY& entry = entries[index];
        // Writers are recognised by the object called, except for the key-programming file, which
        // is recognised by the name of the call.
        const bool writer = entry.object == "writer" || entry.object == "f2p" || entry.object == "svf" ||
                            entry.object == "cmd_ln" || entry.call == "generate_key_prog_file";
        if (entry.fallible && writer)
            indices.push_back(index);
    }
    return indices;
}

// The files of one pass succeed or fail together: whichever writer call of the pass fails, every
// file the pass writes keeps the bytes it had, and no temporary file is left.
TEST_F(Driver, AFailedPassKeepsEveryOlderFileOfThePass)
{
    const struct
    {
        const char* what;
        std::string setup;
        // The files that one pass writes together. Each row has two, so a failure on the second
        // shows whether the first was already put in place.
        std::vector<std::string> files;
    } cases[] = {
        {"a flash file and its map", row("pof_with_plain_partitions"), {"out.pof", "out.map"}},
        {"a split bitstream",
         bitstream_setup("<path>$T/cvp.sof</path>", "<output_file type=\"RBF\" name=\"out\" directory=\"$T\" "
                                                     "cvp=\"true\">" + ids({"Bitstream_1"}) + "</output_file>"),
         {"out.periph.rbf", "out.core.rbf"}},
        {"a bitstream and its key-programming file",
         bitstream_setup("<path encryption=\"true\" key_file1=\"$T/keys1.txt\" key1=\"k1\" "
                         "ekp_file=\"$T/keys.ekp\">$T/enc.sof</path>",
                         rbf_output("out", ids({"Bitstream_1"}))),
         {"out.rbf", "keys.ekp"}},
    };
    for (const auto& c : cases)
    {
        load(c.setup);
        // Proves that the set-up works unbroken. Without this, a run that failed for another
        // reason would look like a correctly handled writer failure.
        ASSERT_TRUE(generate()) << c.what << ": " << testing::PrintToString(errors());
        std::vector<STANDIN_JOURNAL_ENTRY> entries;
        const std::vector<std::size_t> calls = fallible_writer_calls(root(), entries);
        // At least one fallible call per file, which also keeps the loop below from passing
        // without having run.
        EXPECT_GE(calls.size(), c.files.size()) << c.what;
        for (std::size_t index : calls)
        {
            // Written anew for every failing call, so damage done in one round cannot hide or
            // cause a result in the next.
            for (const std::string& file : c.files)
                image_files::write_bytes(at(file), "old");
            msg_capture::clear();
            STANDIN_JOURNAL::start();
            // The failure is set after the journal starts and before the generation, which is why
            // the fixture's generate() is not used here: it starts the journal itself and leaves
            // no room between the two.
            STANDIN_JOURNAL::fail_entry(index);
            EXPECT_FALSE(ZYD_UTIL::generate(root())) << entries[index].text();
            STANDIN_JOURNAL::stop();
            for (const std::string& file : c.files)
                EXPECT_EQ(image_files::read_bytes(at(file)), "old") << c.what << ", " << file << ", " << entries[index].text();
            // Temporary files are recognised by ".vtl_stream." in their names. The whole folder is
            // searched, so one left beside any of the pass's files is found.
            for (const auto& file : std::filesystem::directory_iterator(at("")))
                EXPECT_EQ(file.path().filename().string().find(".vtl_stream."), std::string::npos) << entries[index].text();
        }
    }
}

// Any writer call that fails fails its pass: an error names the output, and neither the output
// nor a temporary file is left.
TEST_F(Driver, EveryFailedWriterCallFailsItsPassAndLeavesNothing)
{
    // Each set-up is paired with the beginning of its output names. The first set-up has an RBF
    // and a HEX output both called "out", so a single prefix fits errors from either.
    const std::vector<std::pair<std::string, std::string>> setups = {
        {bitstream_setup("<path>$T/top.sof</path>", rbf_output("out", ids({"Bitstream_1"})) +
                                                         "<output_file type=\"HEX\" name=\"out\" directory=\"$T\">" +
                                                         ids({"Bitstream_1"}) + "</output_file>"),
         "out"},
        {row("pof_with_plain_partitions"), "out"},
        {row("svf_program"), "out"},
        {row("jam"), "out"},
    };
    for (const auto& [setup, name] : setups)
    {
        load(setup);
        std::string journal;
        ASSERT_TRUE(generate(&journal)) << testing::PrintToString(errors());
        // Filled by the call in the loop's header, which is evaluated once before the first round,
        // so the entries are ready when the body looks them up.
        std::vector<STANDIN_JOURNAL_ENTRY> entries;
        std::size_t failed = 0;
        for (std::size_t index : fallible_writer_calls(root(), entries))
        {
            const STANDIN_JOURNAL_ENTRY& entry = entries[index];
            ++failed;
            for (const auto& file : std::filesystem::directory_iterator(at("")))
                if (file.path().filename().string().rfind(name, 0) == 0)
                    std::filesystem::remove(file.path());
            msg_capture::clear();
            STANDIN_JOURNAL::start();
            STANDIN_JOURNAL::fail_entry(index);
            EXPECT_FALSE(ZYD_UTIL::generate(root())) << entry.text();
            STANDIN_JOURNAL::stop();
            // Taken after the journal stops. The list is asserted to be non-empty because front()
            // on an empty one is undefined.
            const std::vector<std::string> posted = errors();
            ASSERT_FALSE(posted.empty()) << entry.text();
            // The first error already has to name the output, not just a later one. The path is
            // compared up to the name, so the extension does not matter.
            EXPECT_NE(posted.front().find("$T/" + name), std::string::npos) << posted.front();
            for (const auto& file : std::filesystem::directory_iterator(at("")))
                EXPECT_EQ(file.path().filename().string().find(".vtl_stream."), std::string::npos) << entry.text();
            // Repeated for every failing call, because each one leaves the writer at a different
            // point with different things to release.
            expect_everything_released();
        }
        // Guards against a recording with no fallible calls, where the loop would not run and the
        // test would pass without checking anything.
        EXPECT_GE(failed, 2u) << "the writer and its output file at least";
    }
}
} // namespace
} // namespace convert_test
