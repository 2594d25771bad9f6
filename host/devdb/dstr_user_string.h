// Display names of the device database's families, for the sentences and selectors shown to users.
#ifndef DSTR_USER_STRING_H
#define DSTR_USER_STRING_H

#include "dev_family.h"

#include <string>

// The family's display name; empty for a family the device database has no devices of.
std::string dstr_get_user_string(DEV_FAMILY_ENUM family);

// The family whose display name is exactly the text (the inverse of dstr_get_user_string);
// DEV_FAMILY_INVALID for any other text, the empty one included.
DEV_FAMILY_ENUM dstr_get_dev_family_enum_by_string(const std::string& name);

#endif
