// What every fuzz target shares: a private folder for the inputs of the process, and the rule
// that an input which reaches an internal error, or breaks a property a target checks, is a
// finding (the process aborts, so libFuzzer keeps the input).
#ifndef TESTS_FUZZ_FUZZ_SUPPORT_H
#define TESTS_FUZZ_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace zyd_fuzz
{
// The process's own folder under the temporary directory, made on first use and removed at exit.
const std::string& folder();

// Writes `size` bytes to the file `name` of the folder, replacing it, and returns its path.
std::string write_file(const std::string& name, const std::uint8_t* data, std::size_t size);
std::string write_file(const std::string& name, const std::string& text);

// The bytes of a file, empty when it cannot be read.
std::string read_file(const std::string& path);

// Prints what broke and aborts.
[[noreturn]] void finding(const char* what, const char* file, int line);

// One input: empties the message capture on entry and fails on any internal error it recorded
// when the input is done.
class one_input
{
public:
    one_input();
    ~one_input();
    one_input(const one_input&) = delete;
    one_input& operator=(const one_input&) = delete;
};
} // namespace zyd_fuzz

// A property of the reader under test; its failure is a finding.
#define ZYD_FUZZ_CHECK(condition) \
    ((condition) ? void(0) : zyd_fuzz::finding("property broken: " #condition, __FILE__, __LINE__))

#endif
