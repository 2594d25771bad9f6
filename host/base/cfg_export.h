// Configuration variables: each is an environment variable of the same name.
#pragma once

#include <string>

#define CFG_API __attribute__((visibility("default")))

// "ON" or "1" is on, "OFF" or "0" is off (letters in any case); unset or any other value gives
// default_value.
CFG_API bool cfg_is_on(const char* name, bool default_value);

// The text of a configuration variable; false, value untouched, when it is not set.
CFG_API bool cfg_get_string(const char* name, std::string& value);

// Where a settings file of the user lives: the file named by the environment variable when it is
// set and not empty (tests point it at a private file); otherwise file_name in the folder
// $XDG_CONFIG_HOME/velmora_zyd, or $HOME/.config/velmora_zyd. Empty when no location is known.
CFG_API std::string cfg_user_settings_file(const char* variable, const char* file_name);
