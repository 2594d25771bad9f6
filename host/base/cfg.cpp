#include "cfg_export.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

bool cfg_is_on(const char* name, bool default_value)
{
    const char* value = name ? std::getenv(name) : nullptr;
    if (!value)
        return default_value;
    if (strcasecmp(value, "ON") == 0 || std::strcmp(value, "1") == 0)
        return true;
    if (strcasecmp(value, "OFF") == 0 || std::strcmp(value, "0") == 0)
        return false;
    return default_value;
}

bool cfg_get_string(const char* name, std::string& value)
{
    const char* text = name ? std::getenv(name) : nullptr;
    if (!text)
        return false;
    value = text;
    return true;
}
