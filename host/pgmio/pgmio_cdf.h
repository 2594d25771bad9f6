// Chain description files (.cdf), in this stand-in's own text form (README.md): one device a line,
// its name and, after blanks or tabs, an optional programming file; "#" starts a comment line.
// The file is untrusted: lines of at most 4096 bytes, at most 256 devices, at most 1 MiB; the
// first fault refuses the file with its line number.
#ifndef PGMIO_CDF_H
#define PGMIO_CDF_H

#include <cstdint>
#include <string>
#include <vector>

class PGM_CHAIN_ELEMENT;

class PGMIO_CDF
{
public:
    using UPDATE_CALLBACK = void (*)(unsigned line);

    // Appends one chain element per device, each made usable (a programming file's header is
    // read); the elements belong to the caller. programming_mode gets 0 (JTAG), count the
    // number of devices. False, with the error posted and nothing appended, for a refused file.
    static bool read(const std::string& path, std::uint32_t& programming_mode, std::vector<PGM_CHAIN_ELEMENT*>& chain,
                     unsigned& count, UPDATE_CALLBACK update, bool flag);

    static constexpr std::size_t MAX_LINE = 4096;
    static constexpr unsigned MAX_DEVICES = 256;
    static constexpr std::uint64_t MAX_FILE = 1 << 20;
};

#endif
