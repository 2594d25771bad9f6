// The files of a run: a setup that would write a file over one it reads or over another it
// writes is refused with the sentence naming both, before generation writes anything.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "generate_fixture.h"

namespace convert_test
{
namespace
{
// The path argument is the whole path element, so that cases can put key files, a boot loader or
// firmware sources in its attributes. Bitstream_2 reads second.sof in every setup, which makes
// that file an input even where a case does not mention it.
std::string setup(const std::string& path, const std::string& outputs)
{
    return "<zyd version=\"1\"><bitstreams><bitstream id=\"Bitstream_1\">" + path +
           "</bitstream><bitstream id=\"Bitstream_2\"><path>$T/second.sof</path></bitstream></bitstreams>"
           "<output_files>" + outputs + "</output_files></zyd>\n";
}

const std::string TOP = "<path>$T/top.sof</path>";

// The more argument takes options or secondary files as ready XML. The directory can be changed so
// that one folder can be reached by another name.
std::string output(const std::string& type, const std::string& name, const std::string& more = "",
                   const std::string& directory = "$T")
{
    return "<output_file type=\"" + type + "\" name=\"" + name + "\" directory=\"" + directory + "\">" + more +
           "<bitstream_id>Bitstream_1</bitstream_id></output_file>";
}

// The file that would do the overwriting comes first, the one it would hit second. Both are
// written below "$T/", the form refusal() and errors() give to the paths of the test folder.
std::string overwrites(const std::string& role, const std::string& file, const std::string& other_role,
                       const std::string& other)
{
    return role + " \"$T/" + file + "\" would overwrite " + other_role + " \"$T/" + other + "\".";
}

// Binary mode keeps the bytes unchanged for the comparison. A file that cannot be opened reads as
// an empty string.
std::string read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Calls the check by itself, without generating, so a case needs only its setup text and the
// sentence expected. Tests of generation use the inherited generate() and errors().
class RunFiles : public GenerateTest
{
protected:
    // The check's sentence on the setup; empty when it passes.
    std::string refusal(const std::string& text)
    {
        load(text);
        std::string sentence;
        const bool free = ZYD_UTIL::check_run_files(root(), {}, sentence);
        // The result and the sentence must agree: true comes with an empty sentence, false with a
        // reason.
        EXPECT_EQ(free, sentence.empty()) << sentence;
        EXPECT_TRUE(msg_capture::internal_errors().empty());
        return replace_all(sentence, at(""), "$T/");
    }
};

TEST_F(RunFiles, EveryFileWrittenAgainstEveryFileReadAndWritten)
{
    // The link leads back to the test folder itself, so "$T/link/o.rbf" and "$T/o.rbf" are one
    // file although their texts differ. Comparing the paths as text would miss that clash.
    std::filesystem::create_directory_symlink(at(""), at("link"));
    // The signing key has the very name the certificate output "c" will get, so writing the output
    // would destroy the key.
    const std::string CCERT = "<ccert_options ccert_type=\"PTS_COUNTER\" signing_pem_file=\"$T/c.ccert\"/>";
    // An empty sentence means the setup must pass. Several clashes are with names the setup never
    // spells out: top.sof with a boot loader gives top_hps_auto.sof, the second bitstream of
    // output "p" gives p_1.rbf, and a MAP file with an empty name takes its output's, j.map. A
    // firmware source list is split at the semicolon, so its second entry counts as a file read.
    // Where two outputs clash, the later one is named first, as in the case with the link.
    const struct
    {
        const char* what;
        std::string setup, sentence;
    } cases[] = {
        {"an output over an image", setup("<path>$T/img.rbf</path>", output("RBF", "img")),
         overwrites("The output file", "img.rbf", "the input file", "img.rbf")},
        {"an output over an image's key file",
         setup("<path key_file1=\"$T/k.rbf\">$T/top.sof</path>", output("RBF", "k")),
         overwrites("The output file", "k.rbf", "the input file", "k.rbf")},
        {"a key-programming file over an image",
         setup("<path encryption=\"true\" ekp_file=\"$T/second.sof\">$T/top.sof</path>", output("RBF", "out")),
         overwrites("The key-programming file", "second.sof", "the input file", "second.sof")},
        {"an image with its boot loader over a file read",
         setup("<path hps_path=\"$T/boot.hex\" vek_file=\"$T/top_hps_auto.sof\">$T/top.sof</path>", output("RBF", "o")),
         overwrites("The image with its boot loader", "top_hps_auto.sof", "the input file", "top_hps_auto.sof")},
        {"a firmware source of a list", setup("<path fw_source=\"$T/fs.zip;$T/o.rbf\">$T/top.sof</path>", output("RBF", "o")),
         overwrites("The output file", "o.rbf", "the input file", "o.rbf")},
        {"a certificate output over its signing key", setup(TOP, output("CCERT", "c", CCERT)),
         overwrites("The output file", "c.ccert", "the input file", "c.ccert")},
        {"two outputs of one name", setup(TOP, output("RBF", "o") + output("RBF", "o")),
         overwrites("The output file", "o.rbf", "the output file", "o.rbf")},
        // neither exists: the same folder reached through a link
        {"one folder by two names", setup(TOP, output("RBF", "o") + output("RBF", "o", "", "$T/link")),
         overwrites("The output file", "link/o.rbf", "the output file", "o.rbf")},
        {"a second pass over another output",
         setup(TOP,
               "<output_file type=\"RBF\" name=\"p\" directory=\"$T\"><bitstream_id>Bitstream_1</bitstream_id>"
               "<bitstream_id>Bitstream_2</bitstream_id></output_file>" + output("RBF", "p_1")),
         overwrites("The output file", "p_1.rbf", "the output file", "p_1.rbf")},
        {"a secondary file over the output",
         setup(TOP, output("RPD", "r", "<secondary_file type=\"SEC_RPD\" name=\"r\"/>")),
         overwrites("The secondary file", "r.rpd", "the output file", "r.rpd")},
        {"a secondary file of one name twice", setup(TOP, output("JIC", "j",
                                                                 "<secondary_file type=\"MAP\" name=\"m\"/>"
                                                                 "<secondary_file type=\"MAP\" name=\"m\"/>")),
         ""},
        {"two secondary files of one type", setup(TOP, output("JIC", "j",
                                                              "<secondary_file type=\"MAP\" name=\"m\"/>"
                                                              "<secondary_file type=\"MAP\" name=\"\"/>")),
         "The output file \"$T/j.jic\" takes one secondary file of type MAP, not both \"$T/m.map\" and \"$T/j.map\"."},
        // the boot loader is embedded into a copy of the image that then takes its place
        {"an SRAM Object File over its own image", setup(TOP, output("SOF", "top")), ""},
    };
    // An expectation, so one wrong sentence does not hide the cases after it; the text in what
    // tells them apart.
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.setup), c.sentence) << c.what;
}

// With cvp the output "s" is written as s.periph.rbf and s.core.rbf. Each of these must be guarded
// against another output of that name, while s.rbf stays free for one.
TEST_F(RunFiles, SplitFilesAreFilesOfTheRun)
{
    const std::string split = "<output_file type=\"PERIPH_RBF\" name=\"s\" directory=\"$T\" cvp=\"true\">"
                              "<bitstream_id>Bitstream_1</bitstream_id></output_file>";
    EXPECT_EQ(refusal(setup(TOP, split + output("RBF", "s.core"))),
              overwrites("The output file", "s.core.rbf", "the output file", "s.core.rbf"));
    EXPECT_EQ(refusal(setup(TOP, split + output("RBF", "s.periph"))),
              overwrites("The output file", "s.periph.rbf", "the output file", "s.periph.rbf"));
    // with cvp the whole output is never written
    EXPECT_EQ(refusal(setup(TOP, split + output("RBF", "s"))), "");
}

// The GUI generates without the command line's check: generation refuses first, writing nothing.
TEST_F(RunFiles, GenerationRefusesBeforeWriting)
{
    // Writing out.rbf would go through the link and replace the contents of top.sof, an input. The
    // two names have nothing in common, so the clash is found only by following the link.
    std::filesystem::create_symlink(at("top.sof"), at("out.rbf"));
    const std::string before = read(at("top.sof"));
    // The harmless HEX output is listed ahead of the clashing one on purpose: if the check ran
    // output by output, fresh.hexout would already exist when the clash was found.
    EXPECT_FALSE(generate(setup(TOP, output("HEX", "fresh") + output("RBF", "out"))));
    // The whole list is compared, so the refusal must be the only error posted, with no further
    // one for the outputs that were not generated.
    EXPECT_EQ(errors(), std::vector<std::string>{"Detected Orvanta settings error: " +
                                                 overwrites("The output file", "out.rbf", "the input file", "top.sof")});
    // The input is compared with the copy read before the run, since a file opened for writing
    // could be emptied even when generation then fails.
    EXPECT_EQ(read(at("top.sof")), before);
    EXPECT_FALSE(std::filesystem::exists(at("fresh.hexout")));
}
} // namespace
} // namespace convert_test
