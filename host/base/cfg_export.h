// Configuration variables: each is an environment variable of the same name.
#pragma once

#include <string>

#define CFG_API __attribute__((visibility("default")))

// "ON" or "1" is on, "OFF" or "0" is off (letters in any case); unset or any other value gives
// default_value.
CFG_API bool cfg_is_on(const char* name, bool default_value);

// The text of a configuration variable; false, value untouched, when it is not set.
CFG_API bool cfg_get_string(const char* name, std::string& value);
