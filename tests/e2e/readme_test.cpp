// The README's typical command lines, run in order on the example design in a fresh folder: each
// prints what the README shows, the folder part of paths aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e_fixture.h"

namespace fs = std::filesystem;

namespace
{
// The arguments leave out the program's name; the output has a newline after each shown line and
// lacks the README's four-space indent.
struct SHOWN_COMMAND
{
    std::vector<std::string> arguments;
    std::string output;
};

// The commands of the section and the lines shown below each.
std::vector<SHOWN_COMMAND> typical_command_lines()
{
    std::ifstream readme(ZYD_README);
    std::vector<SHOWN_COMMAND> commands;
    bool in_section = false;
    const std::string prompt = "    $ velmora_zyd ";
    for (std::string line; std::getline(readme, line);)
    {
        if (line.rfind("## ", 0) == 0)
            in_section = line == "## Typical command lines";
        else if (in_section && line.rfind(prompt, 0) == 0)
        {
            // Prompts are tested before plain indented lines, because a prompt is indented too.
            // Words part at blanks alone, so quotes in the README have no effect here.
            SHOWN_COMMAND command;
            std::istringstream words(line.substr(prompt.size()));
            for (std::string word; words >> word;)
                command.arguments.push_back(word);
            commands.push_back(command);
        }
        else if (in_section && !commands.empty() && line.rfind("    ", 0) == 0)
            commands.back().output += line.substr(4) + "\n";
        else if (in_section && !commands.empty() && !line.empty())
            break;
    }
    return commands;
}

class Readme : public E2eTest
{
};

TEST_F(Readme, TypicalCommandLinesPrintWhatTheReadmeShows)
{
    for (const char* name : {"blinky.sof", "blinky.zyd", "blinky.opt"})
        fs::copy_file(std::string(ZYD_EXAMPLES) + "/" + name, path(name));
    const std::vector<SHOWN_COMMAND> commands = typical_command_lines();
    // With an empty list, after a changed heading for instance, the loop below would run no
    // command and compare nothing.
    ASSERT_GE(commands.size(), 3u);
    for (const SHOWN_COMMAND& command : commands)
    {
        // The commands share one folder, so a later one can find what an earlier one wrote.
        const PROCESS_RESULT result = run(VELMORA_ZYD, command.arguments, {{"ZYD_ALWAYS_ALLOW_SAVE_FILE", std::nullopt}});
        // Standard output comes first, whatever order the program wrote in.
        std::string shown = result.out + result.err;
        // Each pass searches from the start again, so the loop ends only if the replacement does
        // not itself hold the folder's path.
        for (std::size_t at; (at = shown.find(dir())) != std::string::npos;)
            shown.replace(at, dir().size(), "build/examples");
        EXPECT_EQ(result.status, 0) << command.arguments.front();
        EXPECT_EQ(shown, command.output) << command.arguments.front() << " " << command.arguments.back();
    }
    for (const char* written : {"blinky.rbf", "blinky.hexout", "blinky.jic", "blinky.map"})
        EXPECT_TRUE(fs::exists(path(written))) << written;
}
} // namespace
