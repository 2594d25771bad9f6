// The default message index and the id registrar.
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>

#include "msg_export.h"

// Answers two questions about a message id: whether it is suppressed, and which post type the live
// registrars hold for it. Suppression is a set filled from the environment when the index is first
// asked for and changed later by set_suppressed. Post types sit in a counted map that registrar
// constructors fill and destructors drain. Each store has its own mutex and is created on first
// use, so static initialisers can reach it in any order.
struct MSG_INDEX::STATE
{
    mutable std::mutex mutex;
    std::unordered_set<std::uint32_t> suppressed;
};

namespace
{

// Reads the ids of ZYD_SUPPRESSED_MESSAGES; a word that is no id is named on standard error and
// skipped.
void read_suppressed_ids(std::unordered_set<std::uint32_t>& ids)
{
    const char* list = std::getenv("ZYD_SUPPRESSED_MESSAGES");
    if (!list)
        return;
    std::string word;
    // No end test here: the terminator must pass through the body once to close the last word. In
    // "19515,20232" the second id is added only at the '\0'.
    for (const char* p = list;; ++p)
    {
        if (*p && *p != ',' && !std::isspace(static_cast<unsigned char>(*p)))
        {
            word += *p;
            continue;
        }
        if (!word.empty())
        {
            char* end = nullptr;
            const unsigned long long id = std::strtoull(word.c_str(), &end, 10);
            // The digit test rejects a sign, which strtoull would accept ("-1" would wrap around);
            // the end test rejects "12x"; a number too large for strtoull comes back as its
            // maximum and fails the range test.
            if (std::isdigit(static_cast<unsigned char>(word[0])) && *end == '\0' && id <= UINT32_MAX)
                ids.insert(static_cast<std::uint32_t>(id));
            else
                std::fprintf(stderr, "ZYD_SUPPRESSED_MESSAGES: \"%s\" is not a message id, skipped\n",
                             word.c_str());
            word.clear();
        }
        if (!*p)
            break;
    }
}

struct REGISTRY
{
    struct ENTRY
    {
        MSG_POST_TYPE type;
        // Live registrations of the id; an id listed twice in one table counts twice and is
        // released twice.
        std::size_t holders;
    };
    std::mutex mutex;
    std::map<std::uint32_t, ENTRY> ids;
};

// Never destroyed: registrars of other libraries may be destroyed after ours.
REGISTRY& registry()
{
    static REGISTRY* state = new REGISTRY;
    return *state;
}

} // namespace

MSG_INDEX::MSG_INDEX() : m_state(new STATE)
{
    read_suppressed_ids(m_state->suppressed);
}

MSG_INDEX* MSG_INDEX::get_default_index()
{
    static MSG_INDEX* index = new MSG_INDEX; // never destroyed, like the registry
    return index;
}

bool MSG_INDEX::is_suppressed(std::uint32_t id) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->suppressed.count(id) != 0;
}

void MSG_INDEX::set_suppressed(std::uint32_t id, bool suppressed)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    if (suppressed)
        m_state->suppressed.insert(id);
    else
        m_state->suppressed.erase(id);
}

// The tables are kept by pointer, not copied: they must outlive the object unchanged, because the
// destructor reads the ids again. A null table registers nothing.
MSG_ID_REGISTRAR::MSG_ID_REGISTRAR(const std::uint32_t* ids, const MSG_POST_TYPE* types, std::size_t count)
    : m_ids(ids), m_types(types), m_count(ids && types ? count : 0)
{
    bool conflict = false;
    {
        std::lock_guard<std::mutex> lock(registry().mutex);
        for (std::size_t i = 0; i < m_count; ++i)
        {
            // emplace leaves an existing entry alone, so the first type stays. The holder is
            // counted even on a conflict, since the destructor releases every id of the table.
            auto found = registry().ids.emplace(m_ids[i], REGISTRY::ENTRY{m_types[i], 0}).first;
            conflict |= found->second.type != m_types[i];
            ++found->second.holders;
        }
    }
    // Reported after the lock is released: the report calls the post listener, and a listener that
    // looks up an id would otherwise deadlock.
    if (conflict)
        MSG_INTERNAL_ERROR::report("message id registered with two post types", "MSG", __FILE__, __LINE__);
}

MSG_ID_REGISTRAR::~MSG_ID_REGISTRAR()
{
    std::lock_guard<std::mutex> lock(registry().mutex);
    for (std::size_t i = 0; i < m_count; ++i)
    {
        auto found = registry().ids.find(m_ids[i]);
        if (found != registry().ids.end() && --found->second.holders == 0)
            registry().ids.erase(found);
    }
}

bool MSG_ID_REGISTRAR::find(std::uint32_t id, MSG_POST_TYPE* type)
{
    std::lock_guard<std::mutex> lock(registry().mutex);
    auto found = registry().ids.find(id);
    if (found == registry().ids.end())
        return false;
    if (type)
        *type = found->second.type;
    return true;
}
