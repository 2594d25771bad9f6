/*
 * Keeps a process-wide list of module tags and formats printf arguments into strings. A
 * MEM_INITIALIZER adds its tag when constructed and takes one equal entry out when destroyed; one
 * mutex guards the list for both and for live_tags().
 */
#include "mem_export.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace
{

struct LIVE_TAGS
{
    std::mutex mutex;
    std::vector<std::string> tags;
};

// Never destroyed: initialisers of other libraries may run their destructors after ours.
LIVE_TAGS& live()
{
    static LIVE_TAGS* tags = new LIVE_TAGS;
    return *tags;
}

} // namespace

MEM_INITIALIZER::MEM_INITIALIZER(const char* module_tag) : m_tag(module_tag ? module_tag : "")
{
    std::lock_guard<std::mutex> lock(live().mutex);
    live().tags.push_back(m_tag);
}

MEM_INITIALIZER::~MEM_INITIALIZER()
{
    std::lock_guard<std::mutex> lock(live().mutex);
    auto& tags = live().tags;
    auto it = std::find(tags.rbegin(), tags.rend(), m_tag);
    // A reverse iterator's base() lies one element after it, so next(it).base() is the found entry
    // itself.
    if (it != tags.rend())
        tags.erase(std::next(it).base());
}

std::vector<std::string> MEM_INITIALIZER::live_tags()
{
    std::lock_guard<std::mutex> lock(live().mutex);
    return live().tags;
}

std::string MEM_DETAIL::stl_raw_sprintf(const char* format, ...)
{
    if (!format)
        return {};
    va_list args;
    va_start(args, format);
    va_list measure;
    // Formatting runs twice, to measure and then to write, and a va_list cannot be reused after
    // vsnprintf, hence the copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (length > 0)
    {
        text.resize(static_cast<std::size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    return text;
}
