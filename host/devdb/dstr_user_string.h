// Display names of the device database's families, for the sentences shown to users.
#ifndef DSTR_USER_STRING_H
#define DSTR_USER_STRING_H

#include "dev_family.h"

#include <string>

// The family's display name; empty for a family the device database has no devices of.
std::string dstr_get_user_string(DEV_FAMILY_ENUM family);

#endif
