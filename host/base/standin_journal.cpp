/*
 * Records calls and member writes in a process-wide list and can make one chosen call report
 * failure, while separate counters track live objects by kind. start() empties the list and drops
 * the plan, so a failure has to be planned after it; record() then adds each call and returns
 * whether it is the one to fail. stop() ends recording and the plan but leaves the entries
 * readable. One mutex guards list and plan; the counters are atomics that neither start() nor
 * stop() resets.
 */
#include "standin_journal.h"

#include <array>
#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <mutex>

namespace
{
struct STATE
{
    std::mutex mutex;
    bool active = false;
    std::vector<STANDIN_JOURNAL_ENTRY> entries;
    // The plan: an entry index, or an operation with the count of its calls so far.
    bool fail_by_index = false;
    std::size_t fail_index = 0;
    std::string fail_call;
    std::size_t fail_nth = 0;
    std::size_t calls_seen = 0;
};

STATE& state()
{
    static STATE instance;
    return instance;
}

std::array<std::atomic<long>, STANDIN_LIVE_KIND_COUNT>& counters()
{
    static std::array<std::atomic<long>, STANDIN_LIVE_KIND_COUNT> instance{};
    return instance;
}

void clear_plan(STATE& s)
{
    s.fail_by_index = false;
    s.fail_index = 0;
    s.fail_call.clear();
    s.fail_nth = 0;
    s.calls_seen = 0;
}

// Whether the call about to become entry `index` is the one planned to fail.
bool planned_to_fail(STATE& s, const std::string& call)
{
    // Must run before the new entry is added, while entries.size() is still its index. Writes take
    // up indexes too.
    if (s.fail_by_index)
        return s.entries.size() == s.fail_index;
    if (s.fail_call.empty() || call != s.fail_call)
        return false;
    // Counts matching calls since the plan was set. With "open" and 2, the first call counts 1 and
    // passes, the second fails, and the third counts 3 and passes. Counting starts at 1, so an nth
    // of 0 matches no call.
    return ++s.calls_seen == s.fail_nth;
}
} // namespace

std::string STANDIN_JOURNAL_ENTRY::text() const
{
    // A write reads like "DEV.CTRL = 0x00000001", its operator being part of arguments, and a call
    // like "DEV.open(0x00000001)".
    if (write)
        return object + "." + call + " " + arguments;
    return object + "." + call + "(" + arguments + ")";
}

void STANDIN_JOURNAL::start()
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.entries.clear();
    clear_plan(s);
    s.active = true;
}

void STANDIN_JOURNAL::stop()
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.active = false;
    clear_plan(s);
}

bool STANDIN_JOURNAL::active()
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.active;
}

std::vector<STANDIN_JOURNAL_ENTRY> STANDIN_JOURNAL::entries()
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.entries;
}

std::string STANDIN_JOURNAL::text()
{
    std::string text;
    // entries() takes the lock and returns a copy; holding the mutex here as well would deadlock.
    for (const STANDIN_JOURNAL_ENTRY& entry : entries())
        text += entry.text() + "\n";
    return text;
}

void STANDIN_JOURNAL::fail_entry(std::size_t index)
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    clear_plan(s);
    s.fail_by_index = true;
    s.fail_index = index;
}

void STANDIN_JOURNAL::fail_operation(const std::string& call, std::size_t nth)
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    clear_plan(s);
    s.fail_call = call;
    s.fail_nth = nth;
}

bool STANDIN_JOURNAL::record(const char* object, const std::string& call, const std::string& arguments, bool fallible)
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.active)
        return false;
    // The plan is asked first so that calls that cannot fail still count towards nth. If the
    // planned one is such a call, nothing fails.
    const bool fail = planned_to_fail(s, call) && fallible;
    s.entries.push_back({object ? object : "", call, arguments, false, fallible, fail});
    return fail;
}

void STANDIN_JOURNAL::record_write(const char* object, const char* member, const char* op, const std::string& value)
{
    STATE& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.active)
        return;
    s.entries.push_back({object ? object : "", member ? member : "", std::string(op) + " " + value, true, false, false});
}

void STANDIN_JOURNAL::count_live(STANDIN_LIVE_KIND kind, int change)
{
    // The kind is used as an array index, so one outside the range is ignored.
    if (kind >= 0 && kind < STANDIN_LIVE_KIND_COUNT)
        counters()[kind] += change;
}

long STANDIN_JOURNAL::live(STANDIN_LIVE_KIND kind)
{
    return kind >= 0 && kind < STANDIN_LIVE_KIND_COUNT ? counters()[kind].load() : 0;
}

std::string standin_format(bool value)
{
    return value ? "1" : "0";
}

std::string standin_format(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08" PRIX32, value);
    return text;
}

std::string standin_format(std::int32_t value)
{
    // Negative values show their two's complement bits: -1 gives 0xFFFFFFFF.
    return standin_format(static_cast<std::uint32_t>(value));
}

std::string standin_format(std::uint64_t value)
{
    char text[24];
    // Eight digits are the minimum, not the limit: 2^32 prints as 0x100000000.
    std::snprintf(text, sizeof text, "0x%08" PRIX64, value);
    return text;
}

std::string standin_format(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string standin_format(const std::string& value)
{
    return value;
}

// Without this overload a string literal would go to the bool one, since C++ prefers pointer to
// bool over building a std::string.
std::string standin_format(const char* value)
{
    return value ? value : "";
}

std::string standin_format_code(std::uint32_t code)
{
    // 0xFFFFFFFF is shown in hexadecimal and other codes in decimal, so 5 gives "5".
    return code == 0xFFFFFFFFu ? standin_format(code) : std::to_string(code);
}

std::string standin_format_bytes(const unsigned char* bytes, std::size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < size; ++i)
    {
        if (i)
            text += ' ';
        // High half first: 0x0A followed by 0xFF gives "0A FF".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}

std::string standin_join(const std::vector<std::string>& parts)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? ", " : "") + parts[i];
    return text;
}
