// No setup file that the schema accepts leads the whole check to an internal error: good setups
// with each attribute value and element text replaced, and each element dropped, in turn.
#include "setup_text.h"

#include <cstdio>
#include <regex>
#include <set>

#include "zyd_db.h"

using namespace setup_text;

namespace
{
// Values a user's file may carry in place of any attribute value or element text.
const char* const REPLACEMENTS[] = {"",    "auto",       "0x00000000", "0xFFFFFFFF", "0x100000000", "start",
                                    "ASX4", "_INVALID__", "RBF",        "0xA2",       "FACTORY_IMAGE", "P1"};

const std::string AS_X4 = settings("ASX4");
const std::string LOADER = flash_loader("ZK1SG280LN2");

// Setups that pass, and whether each is laid out with MBR entries.
std::vector<std::pair<std::string, bool>> good_setups()
{
    // The third setup sits right at its limits: P2 has 0x20000 bytes, just what data.hex needs,
    // and the LITTLEFS entry has 0x10000, its minimum. Its P1 lies inside the configuration entry
    // and counts from that entry's start. The flag of a setup is what the sweep passes to
    // offer_mbr_layout().
    return {
        {bitstreams(bitstream("B1", "{qs.sof}", "fw_source=\"{fw.zip}\"")) + output_files(output_file("RBF", bitstream_ref("B1"))),
         false},
        {AS_X4 + bitstreams(bitstream("B1", "{zk.sof}") + bitstream("B2", "{zk2.sof}")) +
            raw_files(raw_file("R1", "RBF", "{data.rbf}") + raw_file("R2", "PUF", "{puf.puf}")) +
            assignments(assignment("FACTORY_IMAGE", bitstream_ref("B1"), "page=\"0\"") +
                        assignment("P1", bitstream_ref("B2"), "page=\"1\"") + assignment("P2", raw_file_ref("R1")) +
                        assignment("PUF", raw_file_ref("R2"))) +
            flash_devices(LOADER + flash_device("CFGQ128", "FD",
                                                partition("FACTORY_IMAGE", "0x00010000", "0x001FFFFF") +
                                                    partition("P1", "0x00200000", "auto") + partition("P2", "0x00400000", "0x0041FFFF") +
                                                    partition("PUF", "auto", "auto"))) +
            output_files(output_file("JIC", flash_device_ref("FD"))),
        false},
        {AS_X4 + bitstreams(bitstream("B1", "{zk.sof}")) +
            raw_files(raw_file("R1", "HEX", "{data.hex}") + raw_file("R2", "ZIP", "{littlefs.zip}")) +
            assignments(assignment("P1", bitstream_ref("B1")) + assignment("P2", raw_file_ref("R1")) +
                        assignment("PARTITION_48 (LITTLEFS)", raw_file_ref("R2"))) +
            flash_devices(LOADER + flash_device("CFGQ128", "FD",
                                                mbr("MBR", "MBR", "0x00000000", "0x00007FFF") +
                                                    mbr("PARTITION_A2 (CONFIG)", "0xA2", "0x00008000", "0x00FC7FFF",
                                                        partition("P1", "0x00000000", "auto")) +
                                                    mbr("P2", "0x0C", "0x00FC8000", "0x00FE7FFF") +
                                                    mbr("PARTITION_48 (LITTLEFS)", "0x48", "0x00FE8000", "0x00FF7FFF"))) +
            output_files(output_file("JIC", flash_device_ref("FD"))),
        true},
        {AS_X4 + bitstreams(bitstream("B1", "{zk.sof}")) +
            output_files(output_file("HELPER_RBF_CMD", "", "subtype=\"QSPI\" device=\"ZK1SG280LN2\" qspi_cs=\"3\"") +
                         output_file("JAM", bitstream_ref("B1"))),
         false},
    };
}

// Every text that one replacement or one removal makes of the setup.
std::vector<std::string> mutations(const std::string& setup)
{
    std::vector<std::string> texts;
    static const std::regex value("=\"([^\"]*)\"|>([^<]+)<");
    // Group 1 is an attribute value, which may be empty, and group 2 is element text. An attribute
    // match ends at its closing quote, which leaves the bracket after it free to begin a text
    // match.
    for (auto it = std::sregex_iterator(setup.begin(), setup.end(), value); it != std::sregex_iterator(); ++it)
    {
        const int group = (*it)[1].matched ? 1 : 2;
        // The position counts from the start of the whole setup, not from the previous match, so
        // it can cut the string directly. Paths are still "{name}" at this stage and are replaced
        // as one value.
        const auto at = static_cast<std::size_t>(it->position(group));
        for (const char* replacement : REPLACEMENTS)
            texts.push_back(setup.substr(0, at) + replacement + setup.substr(at + it->length(group)));
    }
    // Each element dropped: from its "<tag" to the end of its own closing or self-closing tag.
    for (std::size_t open = setup.find('<'); open != std::string::npos; open = setup.find('<', open + 1))
    {
        // Closing tags are passed over so that an element is dropped once, at its opening tag. The
        // search goes on inside the element, so its children are dropped one by one as well.
        if (setup[open + 1] == '/')
            continue;
        const std::size_t name_end = setup.find_first_of(" />", open + 1);
        const std::string tag = setup.substr(open + 1, name_end - open - 1);
        const std::size_t head_end = setup.find('>', open);
        std::size_t end = head_end + 1;
        if (setup[head_end - 1] != '/')
        {
            // Depth counts the elements still open, starting with this one. For an element holding
            // a self-closed child and then a child with text, it stays 1 at the first, goes to 2
            // at the second, back to 1 at that one's close and to 0 at its own, where end lands
            // just behind the tag. The walk stops at 0 alone, so the text must be balanced, as
            // element() writes it.
            int depth = 1;
            std::size_t at = head_end;
            while (depth > 0)
            {
                at = setup.find('<', at + 1);
                const std::size_t close = setup.find('>', at);
                if (setup[at + 1] == '/')
                    --depth;
                else if (setup[close - 1] != '/')
                    ++depth;
                end = close + 1;
            }
        }
        texts.push_back(setup.substr(0, open) + setup.substr(end));
    }
    return texts;
}
// The files of the list that xmllint finds valid against the schema, asked in one run.
std::set<std::string> schema_valid(const std::vector<std::string>& paths)
{
    std::string command = "xmllint --noout --nonet --schema '" + std::string(ZYD_TEST_SCHEMA) + "'";
    for (const std::string& path : paths)
        command += " '" + path + "'";
    // xmllint writes its verdicts to standard error, while popen() reads standard output; without
    // this the set would stay empty.
    command += " 2>&1";
    std::set<std::string> valid;
    std::FILE* pipe = popen(command.c_str(), "r");
    // An empty set is no silent pass: the test expects at least one valid file per setup.
    if (pipe == nullptr)
        return valid;
    const std::string validates = " validates";
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
    {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // A valid file gives its path followed by " validates". Cutting those 10 characters leaves
        // the path just as it was passed in, which is what the caller looks up.
        if (text.size() > validates.size() && text.compare(text.size() - validates.size(), validates.size(), validates) == 0)
            valid.insert(text.substr(0, text.size() - validates.size()));
    }
    pclose(pipe);
    return valid;
}
} // namespace

using CheckSweep = SetupTest;

TEST_F(CheckSweep, NoAcceptedFileReachesAnInternalError)
{
    std::size_t checked = 0;
    for (const auto& [setup, mbr_layout] : good_setups())
    {
        // Written anew for each setup, because the settings file would otherwise keep the value of
        // the one before.
        offer_mbr_layout(mbr_layout);
        load(setup);
        // The unchanged setup has to pass; otherwise a mutation might stop at the setup's own
        // error and not reach the later checks.
        const CHECKED good = check(true);
        EXPECT_TRUE(good.passed) << good.sentence << "\n" << setup;
        std::vector<std::string> paths;
        for (const std::string& text : mutations(setup))
        {
            // Numbering restarts at 0 for each setup and overwrites the files of the one before,
            // whose checks are finished by then.
            paths.push_back(file("mutation" + std::to_string(paths.size()) + ".zyd"));
            // Written directly and not through load(), which asserts the schema's answer; here
            // that answer is not known yet.
            image_files::write_bytes(paths.back(), "<?xml version=\"1.0\"?><zyd version=\"1\">" + expand(text) + "</zyd>");
        }
        const std::set<std::string> valid = schema_valid(paths);
        EXPECT_FALSE(valid.empty());
        for (const std::string& path : paths)
        {
            if (valid.count(path) == 0)
                continue;
            m_root.reset(static_cast<PGM_COMMON_XML_ZYD_ZYD*>(
                PGM_COMMON_XML::parse_xml(PGM_COMMON_XML_FILE_ZYD, path, "", false, "", "", "")));
            ASSERT_NE(root(), nullptr) << image_files::read_bytes(path);
            // Drops what the parser posted, so the internal errors looked for below come from the
            // check.
            msg_capture::clear();
            const CHECKED result = check(true);
            ++checked;
            // A mutation may pass or fail; what must hold is that saving is allowed exactly when
            // the check passes.
            EXPECT_EQ(result.may_save, result.passed);
            EXPECT_TRUE(msg_capture::internal_errors().empty()) << image_files::read_bytes(path);
            // Ends the test at the first file that leads to an internal error, so its text is not
            // buried under many like reports.
            if (!msg_capture::internal_errors().empty())
                return;
        }
    }
    // Guards against a sweep that proves nothing because the schema refused nearly everything.
    EXPECT_GT(checked, 500u);
}

// Every output type written into a flash device shares the configuration-device family 10, so
// the merged family list of a setup's output files is never empty when a flash file is among them.
TEST(CheckDatabase, EveryFlashTypeSharesTheConfigurationDeviceFamily)
{
    for (const ZYD_FILE_TYPE type : ZYD_DB::get_all_output_file_type_keys())
    {
        const std::vector<DEV_FAMILY_ENUM> families = ZYD_DB::get_config_device_family(type);
        // A type with an empty list has no family to share and is passed over; the others may list
        // further families beside DEV_FAMILY_ASC.
        if (!families.empty())
        {
            EXPECT_TRUE(ZYD_DB::supports_config_device_family(type, DEV_FAMILY_ASC)) << type;
        }
    }
}
