// Programmer settings store stand-in: the switches that unlock hidden parameters and test
// features, read from a small settings file.
//
// Location: the file named by the environment variable PGM_COMMON_INI_FILE; otherwise
// $XDG_CONFIG_HOME/velmora_zyd/pgm_common.ini, or $HOME/.config/velmora_zyd/pgm_common.ini.
// A missing or unreadable file means that no setting is set. Nothing is built in: every setting
// that the file does not switch on reads as the caller's default.
//
// Format: one "NAME = VALUE" per line, blanks around both ignored; lines starting with "#" and
// lines that do not parse are skipped; the last line for a name wins. NAME is the kind's word and
// the setting's number: "boolean.3", "encrypted_boolean.4", "encrypted_timing_boolean.1",
// "string.3".
//   boolean, encrypted_boolean:  "on", "true", "1" or "off", "false", "0" (any case).
//   encrypted_timing_boolean:    "until YYYY-MM-DD" (on up to and including that day, UTC) or
//                                "off"; a time-limited setting without a date reads as the
//                                default.
//   string:                      the text as written, blanks around it removed; empty when unset.
//
// Not done by this stand-in: it keeps every setting in plain text and neither encrypts nor
// scrambles names or values; the extra flags of the encrypted getters are recorded in the call
// log but do not change the answer; the timing getter's output buffer is never filled (a given
// size is set to 0). Files larger than 64 KiB are not read.
//
// The file is read at every call: the store is small and only gated parameters consult it.
#ifndef PGM_COMMON_INI_H
#define PGM_COMMON_INI_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The kind of a setting. NONE marks a command parameter that no setting gates.
enum PGM_COMMON_INI_TYPE : std::uint32_t
{
    PGM_COMMON_INI_TYPE_BOOLEAN = 0,
    PGM_COMMON_INI_TYPE_ENCRYPTED_BOOLEAN = 1,
    PGM_COMMON_INI_TYPE_ENCRYPTED_TIMING_BOOLEAN = 2,
    PGM_COMMON_INI_TYPE_NONE = 9,
};

// A setting is named by its kind and its number within the kind only.
enum PGM_COMMON_INI_BOOLEAN_ENUM : std::uint32_t {};
enum PGM_COMMON_INI_ENCRYPTED_BOOLEAN_ENUM : std::uint32_t {};
enum PGM_COMMON_INI_ENCRYPTED_TIMING_BOOLEAN_ENUM : std::uint32_t {};
enum PGM_COMMON_INI_STRING_ENUM : std::uint32_t {};

class PGM_COMMON_INI
{
public:
    PGM_COMMON_INI() = delete;

    static bool get_boolean(PGM_COMMON_INI_BOOLEAN_ENUM key, bool default_value);
    static bool get_encrypted_boolean(PGM_COMMON_INI_ENCRYPTED_BOOLEAN_ENUM key, bool default_value, bool flag);
    static bool get_encrypted_timing_boolean(PGM_COMMON_INI_ENCRYPTED_TIMING_BOOLEAN_ENUM key, bool default_value,
                                             bool flag1, bool flag2, unsigned char* buffer, unsigned int* size);

    // A string setting. Not recorded in the call log: such texts may be unlock codes.
    static std::string get_string(PGM_COMMON_INI_STRING_ENUM key);

    // The file the getters read (empty when no location is known).
    static std::string file_path();
};

// One getter call, for tests that check which settings an operation read.
struct PGM_COMMON_INI_CALL
{
    PGM_COMMON_INI_TYPE kind;
    std::uint32_t key;
    bool default_value;
    bool flag1; // the encrypted getters' first extra flag; false for get_boolean
    bool flag2; // the timing getter's second extra flag; false otherwise
    bool answer;
};

// Every getter call is logged in order (the most recent LIMIT calls). Thread-safe.
class PGM_COMMON_INI_CALL_LOG
{
public:
    static constexpr std::size_t LIMIT = 1000;
    static std::vector<PGM_COMMON_INI_CALL> calls();
    static void clear();
};

#endif
