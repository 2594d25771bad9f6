// Option files: line by line into the same translation, with the line limit, the bytes that end a
// line's text, and the files that cannot be read.
#include "cmd_test_util.h"

#include <fstream>

#include <sys/stat.h>

namespace
{
const std::string USE_LIST = ". Use --list option to list the valid parameters and values for the options.";

class OptionFile : public CmdDirTest
{
protected:
    std::string write(const std::string& content)
    {
        const std::string path = m_dir + "/opts.txt";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        return path;
    }
};

// A line of exactly n characters: an option whose value fills it.
std::string line_of(std::size_t n) { return "pem_file=" + std::string(n - 9, 'x'); }

TEST_F(OptionFile, Lines)
{
    const std::string too_long = "Option file \"%\", line 1: the line is longer than 1021 characters.";
    const std::string BLANK_LINE_1 = "Found unsupported option string: \"\" (option file \"%\", line 1)";
    const struct
    {
        std::string content;
        bool result;
        std::vector<std::string> sentences; // posted as 21999; "%" stands for the file's full path
        std::vector<std::string> filed;
    } cases[] = {
        {"mode=ASX4\n\nhps=on\n", true, {}, {"4 15 420", "5 71 1"}},
        {"", true, {}, {}},
        {"\n\n", true, {}, {}},
        {"mode ASX4\n", true, {}, {"4 15 420"}},
        {"mode = ASX4\n", true, {}, {"4 15 420"}},
        {"mode==ASX4\n", true, {}, {"4 15 420"}},
        {"mode\tASX4\n", true, {}, {"4 15 420"}},
        {"  mode=ASX4  \n", true, {}, {"4 15 420"}},
        {"mode=ASX4\r\nhps=on\r\n", true, {}, {"4 15 420", "5 71 1"}},
        {"mode=ASX4", true, {}, {"4 15 420"}},
        // a lone CR or blanks hold no option: the sentence says where the line is
        {"\r\n", false, {BLANK_LINE_1}, {}},
        {"   \n", false, {BLANK_LINE_1}, {}},
        {"mode=ASX4\n\n\t\nhps=on\n", false, {"Found unsupported option string: \"\" (option file \"%\", line 3)"},
         {"4 15 420"}},
        // a "#" line and a byte-order mark are options like any other
        {"# comment\n", false, {"Found unsupported option string: #"}, {}},
        {"mode=ASX4 # note\n", false, {"Option \"mode\" does not support value \"ASX4 # NOTE\"" + USE_LIST}, {}},
        {"\xEF\xBB\xBFmode=ASX4\n", false, {"Found unsupported option string: \xEF\xBB\xBFmode"}, {}},
        {"Mode=ASX4\n", false, {"Found unsupported option string: Mode"}, {}},
        {"mode\n", false, {"Invalid format for option string: mode. Expected format: param=value"}, {}},
        {"mode=\r\n", false, {"Invalid format for option string: mode=\\x0d. Expected format: param=value"}, {}},
        {"other.txt\n", false, {"Invalid format for option string: other.txt. Expected format: param=value"}, {}},
        {"pem_file=my key.pem\n", true, {}, {"5 55 my key.pem", "8 154 my key.pem"}},
        // a line's text ends at its first NUL
        {std::string("mode=ASX4\0junk\n", 15), true, {}, {"4 15 420"}},
        {std::string("\0mode=ASX4\nhps=on\n", 18), true, {}, {"5 71 1"}},
        // reading stops at the first failing line
        {"mode=ASX4\nfoo=1\nhps=on\n", false, {"Found unsupported option string: foo"}, {"4 15 420"}},
        // 1,022 counted characters with the line feed, 1,022 without one on the last line
        {line_of(1021) + "\n", true, {}, {"5 55 " + line_of(1021).substr(9), "8 154 " + line_of(1021).substr(9)}},
        {line_of(1022) + "\n", false, {too_long}, {}},
        {line_of(1022), true, {}, {"5 55 " + line_of(1022).substr(9), "8 154 " + line_of(1022).substr(9)}},
        {line_of(1023), false, {too_long}, {}},
        {line_of(5000) + "\nmode=ASX4\n", false, {too_long}, {}},
        {"mode=ASX4\n\n" + line_of(2000), false, {"Option file \"%\", line 3: the line is longer than 1021 characters."},
         {"4 15 420"}},
    };
    for (const auto& c : cases)
    {
        renew();
        const std::string path = write(c.content);
        std::vector<std::string> expected;
        for (std::string sentence : c.sentences)
        {
            if (const std::size_t mark = sentence.find('%'); mark != std::string::npos)
                sentence.replace(mark, 1, path);
            expected.push_back("21999: " + sentence);
        }
        const std::string label = c.content.substr(0, 40);
        EXPECT_EQ(framework().parse_option_file(FIO_PATH(path)), c.result) << label;
        EXPECT_EQ(posted(), expected) << label;
        EXPECT_EQ(filed(framework()), c.filed) << label;
    }
}

// A missing file is no option file; one that exists but is a folder, a device, a pipe without a
// writer, or too large is refused for what it is.
TEST_F(OptionFile, FilesThatCannotBeReadSayWhy)
{
    renew();
    EXPECT_FALSE(framework().parse_option_file(FIO_PATH(m_dir + "/missing.txt")));
    EXPECT_EQ(posted(), (std::vector<std::string>{"21999: \"" + m_dir + "/missing.txt\" is not a valid option or option file."}));

    const std::string pipe = m_dir + "/pipe.opt", large = m_dir + "/large.opt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // one byte over the bound, in lines that would each be accepted
    std::string lines;
    while (lines.size() <= (std::size_t(1) << 20))
        lines += "mode=ASX4\n";
    std::ofstream(large, std::ios::binary) << lines.substr(0, (std::size_t(1) << 20) + 1);
    const struct
    {
        std::string path;
        bool result;
        std::string sentence;
    } cases[] = {
        {m_dir, false, "Option file \"" + m_dir + "\" is a folder, not a regular file or a pipe."},
        {"/dev/zero", false, "Option file \"/dev/zero\" is a device, not a regular file or a pipe."},
        {large, false, "Option file \"" + large + "\" is larger than 1048576 bytes, more than a file of its kind holds."},
        {pipe, true, ""}, // nobody writes it: an empty file
    };
    for (const auto& c : cases)
    {
        renew();
        EXPECT_EQ(framework().parse_option_file(FIO_PATH(c.path)), c.result) << c.path;
        EXPECT_EQ(posted(), c.sentence.empty() ? std::vector<std::string>{} : std::vector<std::string>{"21999: " + c.sentence})
            << c.path;
        EXPECT_TRUE(filed(framework()).empty()) << c.path;
    }
}

TEST_F(OptionFile, DuplicatesAreFoundAcrossFilesAndOptionTexts)
{
    const std::string path = write("mode=asx4\n");
    ASSERT_TRUE(framework().parse_option_file(FIO_PATH(path)));
    EXPECT_FALSE(framework().collect_options("mode=PS"));
    renew();
    ASSERT_TRUE(framework().collect_options("mode=PS"));
    EXPECT_FALSE(framework().parse_option_file(FIO_PATH(path)));
    EXPECT_EQ(posted(), (std::vector<std::string>{"21999: Found duplicated option: mode"}));
    EXPECT_EQ(filed(framework()), (std::vector<std::string>{"4 15 417"}));
}

} // namespace
