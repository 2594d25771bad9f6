// velmora_zyd stopped by a signal while it writes a large output: it ends by that signal and
// leaves neither a temporary file nor a changed output behind; a signal ignored at its start
// stays ignored and the run completes.
#include "e2e_fixture.h"

#include <csignal>
#include <cstdint>
#include <iterator>

namespace fs = std::filesystem;

namespace
{
// A hexadecimal output of about 700 MB: far from written when the signal comes.
constexpr std::uint64_t LARGE_PAYLOAD = 256ull << 20;
constexpr std::uint64_t SMALL_PAYLOAD = 8ull << 20;
const std::string OLD_OUTPUT = "an older output\n";
const std::string HEX_END = ":00000001FF\n";

class InterruptedRun : public E2eTest
{
protected:
    // The large image is made once for the suite and linked into each test's folder.
    static void SetUpTestSuite()
    {
        std::string pattern = testing::TempDir() + "e2e_large_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        s_large_folder = pattern;
        ASSERT_EQ(make_image(s_large_folder + "/large.sof", LARGE_PAYLOAD), 0);
    }
    static void TearDownTestSuite() { fs::remove_all(s_large_folder); }

    static int make_image(const std::string& path, std::uint64_t payload)
    {
        PROCESS_REQUEST request;
        request.program = ZYD_MKIMAGE;
        request.arguments = {"-o", path, "--device", "ZK1SG280LN2", "--device-number", "3003", "--family", "23",
                             "--prog-mode", "20", "--payload-size", std::to_string(payload)};
        return run_process(request).status;
    }

    void SetUp() override
    {
        E2eTest::SetUp();
        write("out.hexout", OLD_OUTPUT);
    }

    // Converts the image into out.hexout; signal goes once the temporary file appears.
    PROCESS_RESULT convert(const std::string& image, int signal, std::vector<int> ignored = {}) const
    {
        PROCESS_REQUEST request;
        request.program = VELMORA_ZYD;
        request.arguments = {"-c", image, "out.hexout"};
        request.environment = {{"PGM_COMMON_INI_FILE", path("pgm_common.ini")}};
        request.working_directory = dir();
        request.signal_once_temporary = signal;
        request.ignored_signals = std::move(ignored);
        return run_process(request);
    }

    std::vector<std::string> temporaries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir()))
            if (entry.path().filename().string().rfind(".vtl_stream.", 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }

    std::string read(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static std::string s_large_folder;
};

std::string InterruptedRun::s_large_folder;

TEST_F(InterruptedRun, ASignalEndsTheRunAndRemovesItsTemporaryFile)
{
    fs::create_hard_link(s_large_folder + "/large.sof", path("large.sof"));
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
    {
        const PROCESS_RESULT result = convert("large.sof", signal);
        EXPECT_TRUE(result.signal_sent) << strsignal(signal);
        EXPECT_EQ(result.signal, signal) << strsignal(signal) << ": " << result.err;
        EXPECT_EQ(temporaries(), std::vector<std::string>{}) << strsignal(signal);
        EXPECT_EQ(read("out.hexout"), OLD_OUTPUT) << strsignal(signal);
    }
}

TEST_F(InterruptedRun, ASignalIgnoredAtTheStartStaysIgnored)
{
    ASSERT_EQ(make_image(path("small.sof"), SMALL_PAYLOAD), 0);
    const PROCESS_RESULT result = convert("small.sof", SIGHUP, {SIGHUP});
    EXPECT_TRUE(result.signal_sent);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
    EXPECT_GT(fs::file_size(path("out.hexout")), 2 * SMALL_PAYLOAD);
    std::ifstream hex(path("out.hexout"), std::ios::binary);
    std::string end(HEX_END.size(), '\0');
    hex.seekg(-static_cast<std::streamoff>(end.size()), std::ios::end);
    EXPECT_TRUE(hex.read(end.data(), static_cast<std::streamsize>(end.size())));
    EXPECT_EQ(end, HEX_END);
}
} // namespace
