/*
 * Both lookups scan one constant table from the top and answer with the first row that matches, so
 * family and name stay inverse only while neither occurs twice in it. There is no other state; a
 * family without a row has no name, and no text selects it.
 */
#include "dstr_user_string.h"

#include <iterator>

namespace
{
struct FAMILY_NAME
{
    DEV_FAMILY_ENUM family;
    const char* name;
};

// One row per family the fixture has devices of; names are distinct, so the lookup both ways is
// exact.
constexpr FAMILY_NAME FAMILY_NAMES[] = {
    {DEV_FAMILY_ASC, "Configuration Device"},
    {DEV_FAMILY_SELVANE10GX, "Selvane 10 GX"},
    {DEV_FAMILY_SELVANE10LP, "Selvane 10 LP"},
    {DEV_FAMILY_ZERKVARN, "Zerkvarn"},
    {DEV_FAMILY_ZKO1, "ZKO1 Configuration Device"},
    {DEV_FAMILY_ZKO2, "ZKO2 Configuration Device"},
    {DEV_FAMILY_JOLTVARN, "Joltvarn"},
    {DEV_FAMILY_NORVEX_CFI, "Norvex CFI"},
    {DEV_FAMILY_ZENTHV, "Zenth V"},
    {DEV_FAMILY_QALKREN, "Qalkren"},
    {DEV_FAMILY_UMBRAVEL, "Umbravel"},
    {DEV_FAMILY_OSTEVAL, "Osteval"},
    {DEV_FAMILY_QESTVARN, "Qestvarn"},
    {DEV_FAMILY_XANKOBEL, "Xankobel"},
};
} // namespace

std::string dstr_get_user_string(DEV_FAMILY_ENUM family)
{
    for (const FAMILY_NAME& row : FAMILY_NAMES)
        if (row.family == family)
            return row.name;
    return "";
}

DEV_FAMILY_ENUM dstr_get_dev_family_enum_by_string(const std::string& name)
{
    for (const FAMILY_NAME& row : FAMILY_NAMES)
        if (name == row.name)
            return row.family;
    // The comparison minds case and spacing: "Zerkvarn" finds its row, "zerkvarn" ends here.
    return DEV_FAMILY_INVALID;
}
