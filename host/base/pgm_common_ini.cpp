/*
 * Answers each setting query by reading the settings file afresh, taking the last line that names
 * the setting and turning its text into a value. The switch getters build the name from kind and
 * number, fall back to the caller's default when there is no usable value, and put the outcome in
 * a bounded call log on the way out. get_string takes the same path to the file but skips the log.
 * That log is the only state kept here and has its own mutex, which is not held while the file is
 * read.
 */
#include "pgm_common_ini.h"

#include "cfg_export.h"
#include "gen_util.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <sstream>

namespace
{
constexpr std::size_t MAX_FILE_SIZE = 64 * 1024;

struct CALL_LOG
{
    std::mutex mutex;
    std::deque<PGM_COMMON_INI_CALL> calls;
};

CALL_LOG& call_log()
{
    static CALL_LOG log;
    return log;
}

// Returns the call's answer so that a getter can log and return in one step.
bool record(PGM_COMMON_INI_CALL call)
{
    CALL_LOG& log = call_log();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.calls.push_back(call);
    if (log.calls.size() > PGM_COMMON_INI_CALL_LOG::LIMIT)
        log.calls.pop_front();
    return call.answer;
}

std::string trim(const std::string& text)
{
    // Including "\r" lets files with CRLF line ends parse, as getline leaves it on the line.
    const char* const blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

const char* kind_word(PGM_COMMON_INI_TYPE kind)
{
    switch (kind)
    {
    case PGM_COMMON_INI_TYPE_BOOLEAN: return "boolean";
    case PGM_COMMON_INI_TYPE_ENCRYPTED_BOOLEAN: return "encrypted_boolean";
    case PGM_COMMON_INI_TYPE_ENCRYPTED_TIMING_BOOLEAN: return "encrypted_timing_boolean";
    default: return "";
    }
}

// The value text of one setting, from the last line that names it ("string.3"), blanks around
// it removed and its letters as written.
std::optional<std::string> read_raw_value(const std::string& wanted)
{
    const std::string path = PGM_COMMON_INI::file_path();
    if (path.empty())
        return std::nullopt;
    std::string content;
    if (!gen_read_small_file(path, MAX_FILE_SIZE, content))
        return std::nullopt;
    std::optional<std::string> value;
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line))
    {
        const std::string text = trim(line);
        const auto equals = text.find('=');
        // Tested after trimming, so an indented "#" also starts a comment. Only the first "="
        // splits, so a value may hold more of them.
        if (text.empty() || text[0] == '#' || equals == std::string::npos)
            continue;
        // Only the name from the file is lowered, so wanted must come in lower case. The loop goes
        // on after a match, which is how the last line wins.
        if (lower(trim(text.substr(0, equals))) == wanted)
            value = trim(text.substr(equals + 1));
    }
    return value;
}

// A switch's value in lower case.
std::optional<std::string> read_value(PGM_COMMON_INI_TYPE kind, std::uint32_t key)
{
    const auto value = read_raw_value(std::string(kind_word(kind)) + "." + std::to_string(key));
    return value ? std::optional<std::string>(lower(*value)) : std::nullopt;
}

std::optional<bool> parse_switch(const std::string& value)
{
    if (value == "on" || value == "true" || value == "1")
        return true;
    if (value == "off" || value == "false" || value == "0")
        return false;
    return std::nullopt;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
long days_from_civil(long year, unsigned month, unsigned day)
{
    // January and February count as months 10 and 11 of the year before, so that the leap day
    // falls at the year's end.
    year -= month <= 2;
    // Division truncates towards zero, so 399 is taken off first for negative years to round down:
    // -1, which January of year 0 becomes, falls in era -1.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned year_of_era = unsigned(year - era * 400);
    // The term with 153 gives the days before a month when counting from March: 0 for March, 31
    // for April, 61 for May.
    const unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // 146097 is the number of days in 400 years and 719468 the days from 0000-03-01 to 1970-01-01.
    // For 1970-01-01 the year becomes 1969: era 4, year_of_era 369, day_of_year 306, day_of_era
    // 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + long(day_of_era) - 719468;
}

unsigned days_in_month(long year, unsigned month)
{
    static constexpr unsigned DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

// "until YYYY-MM-DD": the last day (in days since 1970-01-01) on which the setting is on.
std::optional<long> parse_until(const std::string& value)
{
    const std::string prefix = "until ";
    if (value.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string date = trim(value.substr(prefix.size()));
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return std::nullopt;
    // Checking for digits first rules out signs and blanks, which stol would accept, and text on
    // which it would throw.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(date[i])))
            return std::nullopt;
    const long year = std::stol(date.substr(0, 4));
    const unsigned month = unsigned(std::stoul(date.substr(5, 2)));
    const unsigned day = unsigned(std::stoul(date.substr(8, 2)));
    // The month is checked before days_in_month is called, which uses it as a table index.
    if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month))
        return std::nullopt;
    return days_from_civil(year, month, day);
}

long today()
{
    // Whole days since 1970 in UTC, the unit parse_until returns, so that the two compare
    // directly.
    return long(std::time(nullptr) / 86400);
}

bool read_switch(PGM_COMMON_INI_TYPE kind, std::uint32_t key, bool default_value)
{
    const auto value = read_value(kind, key);
    // A missing setting and an unknown word both end in nullopt here and so give the default.
    const auto on = value ? parse_switch(*value) : std::nullopt;
    return on.value_or(default_value);
}

bool read_time_limited(std::uint32_t key, bool default_value)
{
    const auto value = read_value(PGM_COMMON_INI_TYPE_ENCRYPTED_TIMING_BOOLEAN, key);
    if (!value)
        return default_value;
    if (*value == "off")
        return false;
    const auto last_day = parse_until(*value);
    if (!last_day)
        return default_value;
    // The comparison keeps the setting on through the whole last day: "until 1970-01-02" gives 1,
    // and second 172799 still belongs to day 1.
    return today() <= *last_day;
}
} // namespace

bool PGM_COMMON_INI::get_boolean(PGM_COMMON_INI_BOOLEAN_ENUM key, bool default_value)
{
    const bool answer = read_switch(PGM_COMMON_INI_TYPE_BOOLEAN, key, default_value);
    return record({PGM_COMMON_INI_TYPE_BOOLEAN, key, default_value, false, false, answer});
}

bool PGM_COMMON_INI::get_encrypted_boolean(PGM_COMMON_INI_ENCRYPTED_BOOLEAN_ENUM key, bool default_value, bool flag)
{
    const bool answer = read_switch(PGM_COMMON_INI_TYPE_ENCRYPTED_BOOLEAN, key, default_value);
    return record({PGM_COMMON_INI_TYPE_ENCRYPTED_BOOLEAN, key, default_value, flag, false, answer});
}

bool PGM_COMMON_INI::get_encrypted_timing_boolean(PGM_COMMON_INI_ENCRYPTED_TIMING_BOOLEAN_ENUM key,
                                                  bool default_value, bool flag1, bool flag2,
                                                  unsigned char* /*buffer*/, unsigned int* size)
{
    if (size)
        *size = 0; // nothing is written to the buffer
    const bool answer = read_time_limited(key, default_value);
    return record({PGM_COMMON_INI_TYPE_ENCRYPTED_TIMING_BOOLEAN, key, default_value, flag1, flag2, answer});
}

std::string PGM_COMMON_INI::get_string(PGM_COMMON_INI_STRING_ENUM key)
{
    return read_raw_value("string." + std::to_string(key)).value_or(std::string());
}

std::string PGM_COMMON_INI::file_path()
{
    return cfg_user_settings_file("PGM_COMMON_INI_FILE", "pgm_common.ini");
}

std::vector<PGM_COMMON_INI_CALL> PGM_COMMON_INI_CALL_LOG::calls()
{
    CALL_LOG& log = call_log();
    std::lock_guard<std::mutex> lock(log.mutex);
    // Copied under the lock, so later calls do not change the list the caller holds.
    return {log.calls.begin(), log.calls.end()};
}

void PGM_COMMON_INI_CALL_LOG::clear()
{
    CALL_LOG& log = call_log();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.calls.clear();
}
