#include "fio_extension.h"

#include <cctype>
#include <cstddef>

namespace {

struct EXTENSION
{
    FIO_EXTENSION_TYPE kind;
    const char* text;
};

// Kinds the numbering names without an enumerator yet.
constexpr FIO_EXTENSION_TYPE kind(unsigned number) { return static_cast<FIO_EXTENSION_TYPE>(number); }

// Every kind the callers name and whose text is known; one row per kind.
constexpr EXTENSION EXTENSIONS[] = {
    {kind(50), ".hex"},        {FIO_EXT_BIN, ".bin"},   {FIO_EXT_SOF, ".sof"},     {FIO_EXT_POF, ".pof"},
    {FIO_EXT_JAM, ".jam"},     {FIO_EXT_JBC, ".jbc"},   {FIO_EXT_SVF, ".svf"},     {FIO_EXT_HEXOUT, ".hexout"},
    {FIO_EXT_RBF, ".rbf"},     {FIO_EXT_MSF, ".msf"},   {FIO_EXT_PMSF, ".pmsf"},   {FIO_EXT_MAP, ".map"},
    {FIO_EXT_TTF, ".ttf"},     {FIO_EXT_RPD, ".rpd"},   {FIO_EXT_JIC, ".jic"},     {FIO_EXT_EKP, ".ekp"},
    {FIO_EXT_HIOF, ".hiof"},   {kind(118), ".der"},     {kind(119), ".cer"},       {FIO_EXT_CHAIN, ".chain"},
    {kind(247), ".zyd"},       {kind(249), ".vky"},     {kind(252), ".zip"},       {kind(255), ".puf"},
    {kind(256), ".wkey"},      {FIO_EXT_CCERT, ".ccert"}, {FIO_EXT_RIM, ".rim"},
};

bool same_letters(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

} // namespace

std::string fio_get_extension_string(FIO_EXTENSION_TYPE kind)
{
    for (const EXTENSION& extension : EXTENSIONS)
        if (extension.kind == kind)
            return extension.text;
    return std::string();
}

FIO_EXTENSION_TYPE fio_get_extension_type(const std::string& extension)
{
    const std::size_t dot = !extension.empty() && extension[0] == '.' ? 1 : 0;
    if (extension.size() == dot || extension.find('\0') != std::string::npos)
        return FIO_EXT_INVALID;
    for (const EXTENSION& known : EXTENSIONS)
        if (same_letters(known.text + 1, extension.c_str() + dot))
            return known.kind;
    return FIO_EXT_INVALID;
}
