/*
 * Fills a test's folder with copied fixtures, generated images and text files, and reads whole
 * files back for comparison.
 */
#include "setup_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mkimage_run.h"

namespace setup_files
{
// Replaces an earlier copy; a missing fixture throws.
std::string copy_fixture(const std::string& name, const std::string& folder)
{
    const std::string target = folder + "/" + name;
    std::filesystem::copy_file(std::string(ZYD_GUI_FIXTURES) + "/" + name, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
}

bool make_image(const std::string& path, const std::string& device, unsigned int number, unsigned int family,
                unsigned int payload_size)
{
    // Creates the image's folder before the tool runs, so callers may name a subfolder that does
    // not exist yet.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return run_mkimage({"-o", path, "--device", device, "--device-number", std::to_string(number), "--family",
                        std::to_string(family), "--payload-size", std::to_string(payload_size)}) == 0;
}

std::string read_text(const std::string& path)
{
    // A file that can't be opened gives an empty text, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}
} // namespace setup_files
