// One run of velmora_zyd as a table row: the fixtures made in a fresh folder, the arguments and
// environment, and what must come of it (status, both streams, the files written and checks of
// their bytes). Every row also asserts that no internal error is reported, that no temporary file
// is left, and that every file that was there before keeps its bytes unless the row writes it.
#ifndef TESTS_E2E_CONVERSION_CASE_H
#define TESTS_E2E_CONVERSION_CASE_H

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// What a row expects of one file after the run.
struct WRITTEN_FILE
{
    std::string name;
    // Checks the file's bytes; the argument is the case folder. Null: it need only exist.
    std::function<void(const std::string& folder)> check;
};

struct CONVERSION_CASE
{
    std::string id;
    std::vector<std::string> fixtures; // names of the fixture catalogue, made before the run
    std::vector<std::string> arguments;
    int status = 0;
    // Exact texts of the streams, "{DIR}" standing for the case folder. With lines given, the
    // standard output must hold each of them instead of being equal to out.
    std::string err;
    std::string out;
    std::vector<std::string> out_lines;
    std::vector<WRITTEN_FILE> written;
    std::map<std::string, std::string> environment; // values may hold "{DIR}"
    std::uint64_t file_size_limit = 0; // 0: none
    std::uint64_t memory_limit = 0;    // 0: none
    // Makes what the catalogue cannot (pipes, large files) in the case folder, after the fixtures.
    std::function<void(const std::string& folder)> prepare;
    int timeout_seconds = 60;
    // A program that runs velmora_zyd: its path and first arguments, velmora_zyd and the row's
    // arguments following them (a shell that gives "$0" its <(...) files, a privilege limit).
    std::vector<std::string> wrapper;

    // The optional parts of a row, each returning the row.
    CONVERSION_CASE with_environment(std::map<std::string, std::string> variables) const
    {
        CONVERSION_CASE c = *this;
        c.environment = std::move(variables);
        return c;
    }
    CONVERSION_CASE with_out_lines(std::vector<std::string> lines) const
    {
        CONVERSION_CASE c = *this;
        c.out_lines = std::move(lines);
        return c;
    }
    CONVERSION_CASE writing(std::vector<WRITTEN_FILE> files) const
    {
        CONVERSION_CASE c = *this;
        c.written = std::move(files);
        return c;
    }
    CONVERSION_CASE prepared_by(std::function<void(const std::string& folder)> make, int seconds) const
    {
        CONVERSION_CASE c = *this;
        c.prepare = std::move(make);
        c.timeout_seconds = seconds;
        return c;
    }
    CONVERSION_CASE run_by(std::vector<std::string> program) const
    {
        CONVERSION_CASE c = *this;
        c.wrapper = std::move(program);
        return c;
    }
    CONVERSION_CASE with_file_size_limit(std::uint64_t bytes) const
    {
        CONVERSION_CASE c = *this;
        c.file_size_limit = bytes;
        return c;
    }
    CONVERSION_CASE with_memory_limit(std::uint64_t bytes) const
    {
        CONVERSION_CASE c = *this;
        c.memory_limit = bytes;
        return c;
    }
};

// A row: its id, fixtures, arguments, exit status and the exact standard error and output.
CONVERSION_CASE row(std::string id, std::vector<std::string> fixtures, std::vector<std::string> arguments, int status,
                    std::string err = "", std::string out = "");

// Checks of written files.
// Byte for byte the raw bitstream the image tool makes for the image fixture's device and payload.
WRITTEN_FILE raw_bitstream_of(const std::string& name, const std::string& image_fixture);
// Byte for byte the raw bitstream the image tool makes of one side of the image fixture's split:
// the payload's periphery bytes, or the core bytes after them.
WRITTEN_FILE raw_part_of(const std::string& name, const std::string& image_fixture, bool periphery);
// I32HEX records that objcopy turns back into that raw bitstream and srec_cat reads, every record
// checksum checked.
WRITTEN_FILE hex_records_of(const std::string& name, const std::string& image_fixture);
WRITTEN_FILE text_file(const std::string& name, const std::string& content);
WRITTEN_FILE same_as(const std::string& name, const std::string& other);
// A setup file the schema accepts, which converts again (velmora_zyd -c NAME) to the same bytes of
// the outputs named.
WRITTEN_FILE setup_file(const std::string& name, std::vector<std::string> outputs);
// A file the info mode describes with that text ("{DIR}" for the case folder).
WRITTEN_FILE described(const std::string& name, const std::string& description);
// A file only its owner may read or write.
WRITTEN_FILE private_file(const std::string& name);
// A file of those permissions.
WRITTEN_FILE with_mode(const std::string& name, std::filesystem::perms mode);
// An output container, sound, whose one section of that tag holds those bytes.
WRITTEN_FILE container_section(const std::string& name, const std::string& tag, const std::string& data);
// A file that holds each of the texts ("{DIR}" for the case folder).
WRITTEN_FILE holding(const std::string& name, std::vector<std::string> texts);
// An SVF file that an independent player (openocd, its dummy adapter and one TAP of the file's
// instruction length) plays through: every command parses, and only the identification checks
// differ (the dummy adapter reads zeros).
WRITTEN_FILE played_svf(const std::string& name);
// Four bytes of a number, little-endian.
std::string le32(std::uint32_t value);

// Test names show a row by its id.
inline void PrintTo(const CONVERSION_CASE& c, std::ostream* out) { *out << c.id; }

// Runs one row in a fresh folder below base and reports every mismatch as a test failure.
void run_conversion_case(const CONVERSION_CASE& c, const std::string& base);

#endif
