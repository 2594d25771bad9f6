// The journal of the stand-ins: while a test has started it, the stand-ins of the writer library,
// the device database and the programming algorithms append every call made on them, so a test
// can compare what the system did, call by call, with what it should have done. Off otherwise:
// recording costs nothing then.
//
// An entry is (object, call, arguments) in one canonical text, "ccf.add_partition(0xFFFFFFFF,
// {P1, 10, 1, 0x00018000, 0x00027FFF, 0x00010000, []})": numbers "0x%08X", flags 0 and 1, texts
// as they are, records field by field in braces, lists in brackets. A direct write of a recorded
// member reads "ccf.options_area_flags |= 0x00000080". Key characters are never recorded.
//
// Failure injection: a test may ask that the Nth journaled call fail, or the Nth call of a named
// operation ("add_sof_file"). Only calls whose result the caller reads can fail; the stand-in
// asks the journal and, when told to, fails that call as it would fail on bad input.
//
// Live-object counters count the objects of a few kinds the stand-ins hand out, whether or not
// the journal runs, so a test can see that everything was released.
//
// Thread-safe; accessors return copies.
#ifndef STANDIN_JOURNAL_H
#define STANDIN_JOURNAL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#define STANDIN_API __attribute__((visibility("default")))

struct STANDIN_JOURNAL_ENTRY
{
    std::string object;    // "ccf", "options", "element", ...
    std::string call;      // the operation or member name
    std::string arguments; // canonical argument text; for a member write the operator and value
    bool write = false;    // a direct write of a recorded member
    bool fallible = false; // a call whose result the caller reads
    bool failed = false;   // failed by injection

    // "object.call(arguments)", or "object.member = value" for a write.
    std::string text() const;
};

// The kinds of objects counted.
enum STANDIN_LIVE_KIND : int
{
    STANDIN_LIVE_SETUP,          // conversion setups
    STANDIN_LIVE_FILE_OPTIONS,   // file-options records of the setups
    STANDIN_LIVE_CHAIN_ELEMENT,  // chain elements
    STANDIN_LIVE_DEVICE_OPTIONS, // device-options records made with new
    STANDIN_LIVE_MBR_DATA,       // MBR region buffers held by setups
    STANDIN_LIVE_CUSTOM_DEVICE,  // custom device records
    STANDIN_LIVE_KIND_COUNT
};

class STANDIN_API STANDIN_JOURNAL
{
public:
    STANDIN_JOURNAL() = delete;

    // Starts recording with an empty journal and no failure planned; stop ends recording and
    // forgets the plan, keeping the entries for reading.
    static void start();
    static void stop();
    static bool active();

    static std::vector<STANDIN_JOURNAL_ENTRY> entries();
    // The entries' texts, one a line, each ended by a line feed.
    static std::string text();

    // Fails the call recorded as entry index (0 for the first entry of the journal) when it is
    // fallible; a later call replaces the plan.
    static void fail_entry(std::size_t index);
    // Fails the nth call (1 for the first) of the named operation.
    static void fail_operation(const std::string& call, std::size_t nth);

    // Records one call; true when the call is to fail. Does nothing and answers false while the
    // journal is stopped.
    static bool record(const char* object, const std::string& call, const std::string& arguments,
                       bool fallible = false);
    // Records a direct write of a member: "object.member op value".
    static void record_write(const char* object, const char* member, const char* op, const std::string& value);

    // The counters.
    static void count_live(STANDIN_LIVE_KIND kind, int change);
    static long live(STANDIN_LIVE_KIND kind);
};

// Canonical texts of values.
STANDIN_API std::string standin_format(bool value);
STANDIN_API std::string standin_format(std::uint32_t value);
STANDIN_API std::string standin_format(std::int32_t value);
STANDIN_API std::string standin_format(std::uint64_t value);
STANDIN_API std::string standin_format(double value);
STANDIN_API std::string standin_format(const std::string& value);
STANDIN_API std::string standin_format(const char* value);
// A code (a kind, a mode, a scheme): decimal, all ones as 0xFFFFFFFF.
STANDIN_API std::string standin_format_code(std::uint32_t code);

// A value that writes itself as text, such as a path: that text.
template <typename T>
auto standin_format(const T& value) -> decltype(std::string(value.text()))
{
    return value.text();
}
// Bytes as two hexadecimal digits each, separated by blanks.
STANDIN_API std::string standin_format_bytes(const unsigned char* bytes, std::size_t size);

// Joins texts with ", ".
STANDIN_API std::string standin_join(const std::vector<std::string>& parts);

// The canonical argument text of a call: each argument formatted, then joined.
template <typename... ARGS>
std::string standin_arguments(const ARGS&... arguments)
{
    return standin_join({standin_format(arguments)...});
}

// A public member whose writes are journaled: reads give the value as it is; each assignment
// or "|=" is recorded under the owner's object name before it takes effect. The owner chooses
// the names; standin_format must know the value's type.
template <typename T>
class STANDIN_RECORDED
{
public:
    STANDIN_RECORDED(const char* object, const char* member, T value = T())
        : m_object(object), m_member(member), m_value(value)
    {
    }
    STANDIN_RECORDED(const STANDIN_RECORDED&) = delete;

    operator const T&() const { return m_value; }
    const T& get() const { return m_value; }

    STANDIN_RECORDED& operator=(const T& value)
    {
        STANDIN_JOURNAL::record_write(m_object, m_member, "=", standin_format(value));
        m_value = value;
        return *this;
    }
    STANDIN_RECORDED& operator=(const STANDIN_RECORDED& other) { return *this = other.get(); }
    STANDIN_RECORDED& operator|=(const T& bits)
    {
        STANDIN_JOURNAL::record_write(m_object, m_member, "|=", standin_format(bits));
        m_value |= bits;
        return *this;
    }

    // A write by the stand-in itself, which the journal does not show.
    void set_unrecorded(const T& value) { m_value = value; }

private:
    const char* m_object;
    const char* m_member;
    T m_value;
};

#endif
