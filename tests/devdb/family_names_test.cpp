// Display names of the device families: every family the device table has devices of has one.

#include "dstr_user_string.h"
#include "pgm_device.h"

#include <gtest/gtest.h>

#include <set>

TEST(FamilyNames, EveryFamilyOfTheTableHasADistinctName) {
    std::set<std::string> names;
    std::set<DEV_FAMILY_ENUM> families;
    for (const PGM_DEVICE* device : PGM_DEVICE_INDEX::get_device_list()) families.insert(device->get_family());
    for (DEV_FAMILY_ENUM family : families) {
        const std::string name = dstr_get_user_string(family);
        EXPECT_FALSE(name.empty()) << family;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), families.size());
    for (DEV_FAMILY_ENUM family : families) EXPECT_EQ(dstr_get_dev_family_enum_by_string(dstr_get_user_string(family)), family);
    EXPECT_EQ(dstr_get_user_string(DEV_FAMILY_GENERIC), "");
    EXPECT_EQ(dstr_get_user_string(DEV_FAMILY_INVALID), "");
}

// Text that names no family (another case, a blank more, nothing) gives family 0.
TEST(FamilyNames, OtherTextGivesNoFamily) {
    for (const char* text : {"", "qalkren", "Qalkren ", "Zenth  V", "74"})
        EXPECT_EQ(dstr_get_dev_family_enum_by_string(text), DEV_FAMILY_INVALID) << text;
}
