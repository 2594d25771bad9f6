/*
 * Checks the settings store by writing a small settings file, asking for one setting and comparing
 * the answer. The wrappers turn plain numbers into the store's enum keys, and the fixture points
 * PGM_COMMON_INI_FILE at a temporary file of its own. The tests write and then query with no
 * reload step between, so a changed file must be seen by the next query. The call log is shared
 * state, which the fixture clears before each test. The location test stands apart: it writes no
 * file and only changes the environment, which guards put back.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "pgm_common_ini.h"
#include "settings_file.h"

namespace
{
bool boolean(unsigned key, bool default_value)
{
    return PGM_COMMON_INI::get_boolean(static_cast<PGM_COMMON_INI_BOOLEAN_ENUM>(key), default_value);
}
bool encrypted(unsigned key, bool default_value)
{
    return PGM_COMMON_INI::get_encrypted_boolean(static_cast<PGM_COMMON_INI_ENCRYPTED_BOOLEAN_ENUM>(key),
                                                 default_value, true);
}
bool timing(unsigned key, bool default_value)
{
    // Both flags are true and no output buffer is given; LogsEveryCall expects to find these same
    // two flags in the log.
    return PGM_COMMON_INI::get_encrypted_timing_boolean(
        static_cast<PGM_COMMON_INI_ENCRYPTED_TIMING_BOOLEAN_ENUM>(key), default_value, true, true, nullptr, nullptr);
}

// Puts an environment variable back as it was when the guard goes.
class SAVED_VARIABLE
{
public:
    explicit SAVED_VARIABLE(const char* name) : m_name(name)
    {
        // getenv returns null for an unset variable, so the optional stays empty and the
        // destructor can tell "unset" from "set to an empty text".
        if (const char* value = std::getenv(name))
            m_value = value;
    }
    ~SAVED_VARIABLE() { m_value ? setenv(m_name, m_value->c_str(), 1) : unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the guard; the callers here pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_value;
};
} // namespace

using SettingsStore = SettingsFile;

TEST_F(SettingsStore, ReadsSwitchesByKindAndNumber)
{
    struct CASE { const char* file; bool default_value; bool expected; };
    // The first five cases use a default opposite to the expected answer, so the value must really
    // come from the file. In the later cases an unusable, commented-out or foreign line must leave
    // the default standing.
    const CASE cases[] = {
        {"boolean.3 = on\n", false, true},
        {"  BOOLEAN.3=True  \r\n", false, true},
        {"boolean.3 = 1", false, true},
        {"boolean.3 = off\n", true, false},
        {"boolean.3 = 0\n", true, false},
        {"", false, false},
        {"", true, true},
        {"boolean.3 = yes\n", false, false},     // not a switch value: the default
        {"boolean.3 = on\nboolean.3 = off\n", false, false}, // the last line wins
        {"# boolean.3 = on\n", false, false},
        {"boolean.30 = on\nboolean.03x = on\n", false, false},
        {"encrypted_boolean.3 = on\n", false, false}, // another kind's setting
        {"boolean.3 on\n", false, false},
    };
    for (const CASE& c : cases)
    {
        write(c.file);
        EXPECT_EQ(boolean(3, c.default_value), c.expected) << c.file;
    }
    // Number 4 is set in two kinds with opposite values, and each default is the wrong answer, so
    // a mixed-up kind or a fallback to the default would show.
    write("encrypted_boolean.4 = on\nboolean.4 = off\n");
    EXPECT_TRUE(encrypted(4, false));
    EXPECT_FALSE(boolean(4, true));
}

// String settings keep their letters as written; only the blanks around them go.
TEST_F(SettingsStore, StringSettingsKeepTheirText)
{
    const auto string_setting = [](unsigned key) { return PGM_COMMON_INI::get_string(static_cast<PGM_COMMON_INI_STRING_ENUM>(key)); };
    write("string.3 =  Ab@9 x  \nboolean.3 = on\n");
    EXPECT_EQ(string_setting(3), "Ab@9 x");
    EXPECT_EQ(string_setting(4), "");
    write("string.3 = first\nstring.3 = second\n");
    EXPECT_EQ(string_setting(3), "second");
    EXPECT_TRUE(PGM_COMMON_INI_CALL_LOG::calls().empty()); // texts may be codes: never logged
}

TEST_F(SettingsStore, TimeLimitedSettingsNeedAFutureDate)
{
    struct CASE { const char* value; bool expected; };
    // Dates are checked against the calendar, not just by shape: 2996 divides by 4 and has a 29
    // February, 2999 does not. A plain "on" is no date and does not switch the setting on.
    const CASE cases[] = {
        {"until 2999-12-31", true}, {"until 2000-01-01", false}, {"off", false},
        {"on", false},              {"until 2999-13-01", false}, {"until 2999-1-01", false},
        {"until tomorrow", false},  {"", false},
        {"until 2996-02-29", true}, {"until 2999-02-29", false}, {"until 2999-04-31", false}, // no such day
    };
    for (const CASE& c : cases)
    {
        write(std::string("encrypted_timing_boolean.1 = ") + c.value + "\n");
        EXPECT_EQ(timing(1, false), c.expected) << c.value;
    }
    write("encrypted_timing_boolean.1 = until 2999-12-31\n");
    // The buffer is filled with a marker and the size starts at 4, so the checks below show that
    // the size is set to 0 while the first byte stays untouched.
    unsigned char buffer[4] = {'x', 'x', 'x', 'x'};
    unsigned int size = sizeof buffer;
    EXPECT_TRUE(PGM_COMMON_INI::get_encrypted_timing_boolean(PGM_COMMON_INI_ENCRYPTED_TIMING_BOOLEAN_ENUM(1), false,
                                                             true, true, buffer, &size));
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(buffer[0], 'x');
}

TEST_F(SettingsStore, MissingOrOversizedFileMeansNothingIsSet)
{
    setenv("PGM_COMMON_INI_FILE", (path() + ".absent").c_str(), 1);
    EXPECT_FALSE(boolean(3, false));
    EXPECT_TRUE(boolean(3, true));
    // write() goes to the fixture's own path whatever the variable says, so the store has to be
    // pointed back there first.
    setenv("PGM_COMMON_INI_FILE", path().c_str(), 1);
    write("boolean.3 = on\n" + std::string(70 * 1024, '#'));
    EXPECT_FALSE(boolean(3, false));
    // The setting line is 15 bytes long, so 15 + (65536 - 15) makes a file of exactly 64 KiB. The
    // file before it, 15 + 71680 bytes, is over the limit and its setting is ignored.
    write("boolean.3 = on\n" + std::string(64 * 1024 - 15, '#'));
    EXPECT_TRUE(boolean(3, false)); // exactly at the limit
    // A device reports no size and never ends.
    setenv("PGM_COMMON_INI_FILE", "/dev/zero", 1);
    // Asking with both defaults shows that the answer is the default itself and not a fixed value.
    EXPECT_FALSE(boolean(3, false));
    EXPECT_TRUE(boolean(3, true));
    setenv("PGM_COMMON_INI_FILE", path().c_str(), 1);
}

TEST_F(SettingsStore, LogsEveryCall)
{
    write("boolean.7 = on\n");
    boolean(7, false);
    // Nothing is set for encrypted switch 4, so its default of true is the answer, and the log
    // must show default, flag and answer each in its own field.
    PGM_COMMON_INI::get_encrypted_boolean(PGM_COMMON_INI_ENCRYPTED_BOOLEAN_ENUM(4), true, false);
    timing(1, false);
    const auto calls = PGM_COMMON_INI_CALL_LOG::calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].kind == PGM_COMMON_INI_TYPE_BOOLEAN && calls[0].key == 7 && calls[0].answer);
    EXPECT_TRUE(calls[1].kind == PGM_COMMON_INI_TYPE_ENCRYPTED_BOOLEAN && calls[1].key == 4 &&
                calls[1].default_value && !calls[1].flag1 && calls[1].answer);
    EXPECT_TRUE(calls[2].kind == PGM_COMMON_INI_TYPE_ENCRYPTED_TIMING_BOOLEAN && calls[2].flag1 && calls[2].flag2 &&
                !calls[2].answer);
    PGM_COMMON_INI_CALL_LOG::clear();
    EXPECT_TRUE(PGM_COMMON_INI_CALL_LOG::calls().empty());
}

TEST(SettingsLocation, EnvironmentFirstThenUserDefault)
{
    // The guards are built before the first change, since they can only restore what they read at
    // construction. The array elements are constructed in place, so no temporary copy restores a
    // variable early.
    const SAVED_VARIABLE saved[] = {SAVED_VARIABLE("PGM_COMMON_INI_FILE"), SAVED_VARIABLE("XDG_CONFIG_HOME"),
                                    SAVED_VARIABLE("HOME")};
    unsetenv("PGM_COMMON_INI_FILE");
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(PGM_COMMON_INI::file_path(), "/cfg/velmora_zyd/pgm_common.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(PGM_COMMON_INI::file_path(), "/home/someone/.config/velmora_zyd/pgm_common.ini");
    setenv("PGM_COMMON_INI_FILE", "/elsewhere/settings.ini", 1);
    EXPECT_EQ(PGM_COMMON_INI::file_path(), "/elsewhere/settings.ini");
    unsetenv("PGM_COMMON_INI_FILE");
    unsetenv("HOME");
    EXPECT_EQ(PGM_COMMON_INI::file_path(), "");
}
