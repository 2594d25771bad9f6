#include "pgm_common.h"

#include <cctype>
#include <cstddef>

namespace
{
bool ends_with_in_any_case(const std::string& text, const std::string& ending)
{
    if (ending.empty() || ending.size() > text.size())
        return false;
    const std::size_t start = text.size() - ending.size();
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[start + i])) != std::tolower(static_cast<unsigned char>(ending[i])))
            return false;
    return true;
}
} // namespace

bool PGM_COMMON::match_extension(const std::string& text, const std::vector<std::string>& extensions)
{
    for (const std::string& extension : extensions)
        if (ends_with_in_any_case(text, extension))
            return true;
    return false;
}
