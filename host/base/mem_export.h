// Memory tracker stand-in and the printf-into-string helper.
//
// Not done by this stand-in: no allocation is tracked or accounted; MEM_INITIALIZER only records
// which module tags are live, so a test can see that a unit tagged its memory.
#pragma once

#include <string>
#include <vector>

#define MEM_API __attribute__((visibility("default")))

class MEM_API MEM_INITIALIZER
{
public:
    explicit MEM_INITIALIZER(const char* module_tag);
    ~MEM_INITIALIZER();
    MEM_INITIALIZER(const MEM_INITIALIZER&) = delete;
    MEM_INITIALIZER& operator=(const MEM_INITIALIZER&) = delete;

    // The tags of the live initialisers, one entry per object, in creation order.
    static std::vector<std::string> live_tags();

private:
    std::string m_tag;
};

namespace MEM_DETAIL
{
// printf-style formatting into a string of whatever length the result needs.
MEM_API std::string stl_raw_sprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace MEM_DETAIL
