// Setup files and images for the GUI tests: the fixtures of tests/gui/fixtures copied into a
// test's folder, images made there by the image tool, and files read back.
#pragma once

#include <string>

namespace setup_files
{
// Copies the fixture into the folder; gives the copy's path.
std::string copy_fixture(const std::string& name, const std::string& folder);
// Makes a stand-in image of the device with the image tool; false when the tool fails.
bool make_image(const std::string& path, const std::string& device, unsigned int number, unsigned int family,
                unsigned int payload_size = 256);
std::string read_text(const std::string& path);
void write_text(const std::string& path, const std::string& text);
} // namespace setup_files
