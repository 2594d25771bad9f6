// Chain files made from a key-programming file program its keys: the STAPL files' KEYS section
// holds them as the key-programming file does, the SVF file shifts them after the key
// instruction; each file is its owner's alone, and no message or journal line shows a key digit.
// A key-programming file without keys is refused with a sentence.
#include <sys/stat.h>

#include <sstream>

#include "generate_fixture.h"
#include "image_files.h"
#include "pgmio_container.h"
#include "pgmio_output_file.h"

namespace convert_test
{
namespace
{
constexpr const char* KEY_INSTRUCTION = "SIR 10 TDI (012);";
const std::pair<const char*, const char*> CHAIN_TYPES[] = {{"JAM", "jam"}, {"JBC", "jbc"}, {"SVF", "svf"}};

class KeyChainFiles : public GenerateTest
{
protected:
    void SetUp() override
    {
        GenerateTest::SetUp();
        ASSERT_TRUE(generate(replace_all(row("ekp"), "<path encryption=\"true\"",
                                         "<path encryption=\"true\" key_file1=\"$T/keys1.txt\" key1=\"k1\"")));
        PGMIO_CONTAINER_READER reader(at("out.ekp"));
        ASSERT_TRUE(reader.read()) << reader.get_error();
        m_stored = reader.section_data("KEYS").at(0);
        for (std::size_t at = 0; at + 8 <= m_stored.size();)
        {
            const std::size_t length = static_cast<unsigned char>(m_stored[at + 4]) |
                                       static_cast<unsigned char>(m_stored[at + 5]) << 8;
            m_keys += m_stored.substr(at + 8, length);
            at += 8 + length;
        }
        ASSERT_EQ(m_keys.size(), 32u);
    }
    // Generates the chain file of the key-programming file; the journal of the run.
    std::string generate_chain(const std::string& type, const std::string& input = "out.ekp")
    {
        load(bitstream_setup("<path>$T/" + input + "</path>",
                             "<output_file type=\"" + type + "\" name=\"chain\" directory=\"$T\">"
                             "<bitstream_id>Bitstream_1</bitstream_id></output_file>"));
        msg_capture::clear();
        STANDIN_JOURNAL::start();
        m_generated = ZYD_UTIL::generate(root());
        const std::string journal = STANDIN_JOURNAL::text();
        STANDIN_JOURNAL::stop();
        EXPECT_TRUE(msg_capture::internal_errors().empty());
        return journal;
    }
    // The bytes an SVF file shifts in after the key instruction, each shift's first byte first.
    static std::string shifted_keys(const std::string& svf)
    {
        std::string bytes;
        std::istringstream lines(svf.substr(svf.find(KEY_INSTRUCTION)));
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line) && line.rfind("SIR", 0) != 0)
        {
            const std::size_t open = line.find("TDI (");
            if (line.rfind("SDR ", 0) != 0 || open == std::string::npos)
                continue;
            const std::string value = line.substr(open + 5, line.find(')') - open - 5);
            for (std::size_t i = value.size(); i >= 2; i -= 2)
                bytes.push_back(static_cast<char>(std::stoi(value.substr(i - 2, 2), nullptr, 16)));
        }
        return bytes;
    }

    std::string m_stored; // the KEYS section of out.ekp
    std::string m_keys;   // the key bytes it holds
    bool m_generated = false;
};

TEST_F(KeyChainFiles, CarryTheKeysOfTheKeyProgrammingFile)
{
    for (const auto& [type, extension] : CHAIN_TYPES)
    {
        const std::string journal = generate_chain(type);
        ASSERT_TRUE(m_generated) << type << testing::PrintToString(errors());
        const std::string path = at(std::string("chain.") + extension);
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0) << type;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << type;
        if (std::string(type) == "SVF")
            EXPECT_TRUE(shifted_keys(image_files::read_bytes(path)) == m_keys);
        else
        {
            PGMIO_CONTAINER_READER reader(path);
            ASSERT_TRUE(reader.read()) << reader.get_error();
            EXPECT_EQ(reader.section_data("KEYS"), std::vector<std::string>{m_stored}) << type;
            EXPECT_TRUE(reader.regions().empty()) << type << ": a key-programming file is no bitstream";
        }
        for (const std::string& digits : {KEY_DIGITS.substr(0, 16), std::string("0011223344556677"),
                                          std::string("7766554433221100"), std::string("FFEEDDCCBBAA9988")})
        {
            EXPECT_EQ(journal.find(digits), std::string::npos) << type;
            for (const auto& message : msg_capture::messages())
                EXPECT_EQ(message.text.find(digits), std::string::npos) << message.text;
        }
    }
}

// The key-programming file's sections but its keys: without a KEYS section, or with an empty one.
TEST_F(KeyChainFiles, AKeyProgrammingFileWithoutKeysIsRefused)
{
    PGMIO_CONTAINER_READER reader(at("out.ekp"));
    ASSERT_TRUE(reader.read()) << reader.get_error();
    const std::string bytes = image_files::read_bytes(at("out.ekp"));
    for (const bool empty_section : {false, true})
    {
        PGMIO_CONTAINER_WRITER writer;
        for (const PGMIO_CONTAINER_SECTION& section : reader.sections())
            if (section.tag != "KEYS" && section.tag != "SHA2")
                writer.add_framed(bytes.substr(section.offset - 12, section.size + 12));
        if (empty_section)
            writer.add(pgmio_container::TAG_KEYS, "");
        {
            PGMIO_OUTPUT_FILE out(at("bare.ekp"));
            writer.write(out);
            ASSERT_TRUE(out.close());
        }
        for (const auto& [type, extension] : CHAIN_TYPES)
        {
            generate_chain(type, "bare.ekp");
            EXPECT_FALSE(m_generated) << type;
            const std::string file = std::string("$T/chain.") + extension;
            EXPECT_EQ(errors(), (std::vector<std::string>{
                                    "Can't write " + file +
                                        ": the key-programming file '$T/bare.ekp' holds no key to program",
                                    "Cannot generate programming file " + file}))
                << type << empty_section;
        }
    }
}
} // namespace
} // namespace convert_test
