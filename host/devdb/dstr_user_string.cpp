#include "dstr_user_string.h"

std::string dstr_get_user_string(DEV_FAMILY_ENUM family)
{
    switch (family) {
    case DEV_FAMILY_ASC: return "Configuration Device";
    case DEV_FAMILY_SELVANE10GX: return "Selvane 10 GX";
    case DEV_FAMILY_SELVANE10LP: return "Selvane 10 LP";
    case DEV_FAMILY_ZERKVARN: return "Zerkvarn";
    case DEV_FAMILY_JOLTVARN: return "Joltvarn";
    case DEV_FAMILY_NORVEX_CFI: return "Norvex CFI";
    case DEV_FAMILY_ZENTHV: return "Zenth V";
    case DEV_FAMILY_QALKREN: return "Qalkren";
    case DEV_FAMILY_UMBRAVEL: return "Umbravel";
    case DEV_FAMILY_QESTVARN: return "Qestvarn";
    case DEV_FAMILY_XANKOBEL: return "Xankobel";
    default: return "";
    }
}
