/*
 * Reads settings straight from the process environment at every call, with no caching, so a
 * changed variable shows up at the next call. A null variable name is treated as unset.
 */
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
    // A variable set to empty text still counts as set and gives an empty string.
    value = text;
    return true;
}

std::string cfg_user_settings_file(const char* variable, const char* file_name)
{
    if (const char* file = variable ? std::getenv(variable) : nullptr; file && *file)
        return file;
    // A null file_name leaves the name empty, so the result is the folder path with its trailing
    // slash.
    const std::string name = file_name ? file_name : "";
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/velmora_zyd/" + name;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/velmora_zyd/" + name;
    return {};
}
