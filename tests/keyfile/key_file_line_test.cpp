/*
 * Hands single lines to parse_key_file_line and compares the returned flag, the name and the key
 * with a table of expected results. Blanks and tabs part the name from the key, and the key is cut
 * to the digits that key_bits asks for. Each row runs on its own, so rows can be added or moved
 * freely.
 */
#include "zyd_key_file_assistant.h"

#include <gtest/gtest.h>

namespace {

const std::string D32 = "0123456789abcdefABCDEF0123456789";  // 32 hexadecimal digits

struct LINE_CASE {
    const char* what;
    std::string line;
    // Four bits make one digit, rounded down: 23 bits take 5 digits, and 3 bits take none, so "zz"
    // is accepted with an empty key.
    uint32_t key_bits;
    // True also for an empty line or one starting with #, which give an empty name and key.
    bool accepted;
    std::string name;
    std::string key;
};

}  // namespace

TEST(KeyFileLine, Table) {
    const LINE_CASE cases[] = {
        {"tab and 32 digits", "k1\t" + D32, 128, true, "k1", D32},
        {"40 digits give the first 32", "k1\t" + D32 + "01234567", 128, true, "k1", D32},
        {"31 digits fail", "k1\t" + D32.substr(0, 31), 128, false, "k1", ""},
        {"non-hex inside the key fails", "k1\t" + D32.substr(0, 20) + "g" + D32.substr(21), 128, false, "k1", ""},
        {"non-hex after the key is ignored", "k1\t" + D32 + "xyz", 128, true, "k1", D32},
        {"anything after a separator is ignored", "k1 " + D32 + " # note\tmore", 128, true, "k1", D32},
        {"leading and repeated separators", " \t k1 \t\t" + D32, 128, true, "k1", D32},
        {"case is kept", "K\tAbCdEf", 24, true, "K", "AbCdEf"},
        {"key_bits not a multiple of 4", "K\tABCDE", 23, true, "K", "ABCDE"},
        {"key_bits below 4: empty key", "K\tzz", 3, true, "K", ""},
        {"return after the digits", "k1\t" + D32 + "\r", 128, true, "k1", D32},
        {"return inside the digits fails", "k1\t" + D32.substr(0, 31) + "\r", 128, false, "k1", ""},
        {"empty line", "", 128, true, "", ""},
        {"comment", "#k1\t" + D32, 128, true, "", ""},
        {"# after blanks is a key line", " #k1\t" + D32, 128, true, "#k1", D32},
        {"a lone return fails", "\r", 128, false, "\r", ""},
        {"only blanks fail", "   ", 128, false, "", ""},
        {"only a tab fails", "\t", 128, false, "", ""},
        {"a name only fails", "k1", 128, false, "k1", ""},
        {"a name and separators fail", "k1 \t ", 128, false, "k1", ""},
    };
    for (const auto& c : cases) {
        // Stale values show that the parser sets both outputs, also on failure.
        std::string name = "stale", key = "stale";
        EXPECT_EQ(ZYD_KEY_FILE_ASSISTANT::parse_key_file_line(c.line, c.key_bits, name, key), c.accepted) << c.what;
        EXPECT_EQ(name, c.name) << c.what;
        EXPECT_EQ(key, c.key) << c.what;
    }
}
