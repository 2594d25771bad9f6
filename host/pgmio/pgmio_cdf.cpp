/*
 * Parses a text file that describes a device chain, one device per line with an optional
 * programming file after the name, into chain elements for the caller. Elements collect in a local
 * owning list, and the caller's chain, count and mode are written only after the whole file has
 * passed. Each refusal posts its reason and returns false, which frees the elements read so far.
 */
#include "pgmio_cdf.h"

#include <fstream>
#include <memory>

#include "pgm_chain_element.h"
#include "pgm_common.h"
#include "pgm_device.h"
#include "pgmio_config_scheme.h"
#include "pgmio_output_file.h"
#include "standin_journal.h"

namespace
{
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    // For "  ab\r", first is 2 and the last kept index is 3, so the length is 3 - 2 + 1 = 2.
    // Stripping \r matters because the file is opened in binary mode.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool refuse(const std::string& path, const std::string& reason, std::vector<std::unique_ptr<PGM_CHAIN_ELEMENT>>&)
{
    pgmio_post_read_error(path, reason);
    return false;
}
} // namespace

bool PGMIO_CDF::read(const std::string& path, std::uint32_t& programming_mode, std::vector<PGM_CHAIN_ELEMENT*>& chain,
                     unsigned& count, UPDATE_CALLBACK update, bool)
{
    std::vector<std::unique_ptr<PGM_CHAIN_ELEMENT>> read;
    if (STANDIN_JOURNAL::record("cdf", "read", standin_arguments(path), true))
        return refuse(path, "the read was failed on purpose", read);
    std::uint64_t size = 0;
    if (!PGM_COMMON::get_input_bin_file_size(path, size))
        return refuse(path, "the file cannot be read", read);
    if (size > MAX_FILE)
        return refuse(path, "the file is larger than 1 MiB", read);
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (unsigned number = 1; std::getline(in, line); ++number)
    {
        const std::string where = "line " + std::to_string(number) + ": ";
        if (line.size() > MAX_LINE)
            return refuse(path, where + "the line is longer than 4096 bytes", read);
        if (line.find('\0') != std::string::npos)
            return refuse(path, where + "the line holds a NUL byte", read);
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#')
            continue;
        if (update != nullptr)
            update(number);
        const auto blank = text.find_first_of(" \t");
        const std::string name = text.substr(0, blank);
        // Only the first blank splits the line, so a file name may hold inner blanks. Without a
        // blank, substr(npos) would throw, hence the test.
        const std::string file = blank == std::string::npos ? std::string() : trimmed(text.substr(blank));
        const PGM_DEVICE* device = PGM_DEVICE_INDEX::lookup_device(name);
        if (device == nullptr)
            return refuse(path, where + "no device '" + name + "' is known", read);
        // Tested before the push, so a full list is refused only when another known device
        // follows.
        if (read.size() == MAX_DEVICES)
            return refuse(path, where + "more than 256 devices", read);
        auto element = std::make_unique<PGM_CHAIN_ELEMENT>(device);
        element->programming_file = file;
        std::string reason;
        if (!file.empty() && !element->read_header(reason))
            return refuse(path, where + reason, read);
        read.push_back(std::move(element));
    }
    if (read.empty())
        return refuse(path, "no device is described", read);
    programming_mode = 0;
    count = static_cast<unsigned>(read.size());
    // Ownership passes to the caller here. Elements are appended to whatever chain already holds,
    // while count covers this file alone.
    for (auto& element : read)
        chain.push_back(element.release());
    return true;
}
