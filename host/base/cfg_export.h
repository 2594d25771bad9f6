// Configuration variables: each is an environment variable of the same name.
#pragma once

#define CFG_API __attribute__((visibility("default")))

// "ON" or "1" is on, "OFF" or "0" is off (letters in any case); unset or any other value gives
// default_value.
CFG_API bool cfg_is_on(const char* name, bool default_value);
