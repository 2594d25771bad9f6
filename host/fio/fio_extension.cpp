/*
 * Translates between extension kinds, file kinds, extension texts and file-dialog filters by
 * scanning small constant tables. Extension kinds and file kinds have no direct link: the way from
 * one to the other goes through the extension text. The first matching row wins in each scan, so
 * the order of rows matters where a text or kind occurs twice. Unknown input gives the invalid
 * kind or an empty string, not an exception.
 */
#include "fio_extension.h"

#include <cctype>
#include <cstddef>

namespace {

struct EXTENSION
{
    FIO_EXTENSION_TYPE kind;
    // Must begin with a dot: fio_get_extension_type compares from the second character on.
    const char* text;
};

// Every extension kind that has a text; one row per kind. Kind 97 has none.
constexpr EXTENSION EXTENSIONS[] = {
    {FIO_EXT_IMG, ".img"},     {FIO_EXT_HEX, ".hex"},     {FIO_EXT_BIN, ".bin"},   {FIO_EXT_CDF, ".cdf"},     {FIO_EXT_SOF, ".sof"},
    {FIO_EXT_POF, ".pof"},     {FIO_EXT_JAM, ".jam"},   {FIO_EXT_JBC, ".jbc"},     {FIO_EXT_SVF, ".svf"},
    {FIO_EXT_HEXOUT, ".hexout"}, {FIO_EXT_RBF, ".rbf"}, {FIO_EXT_MSF, ".msf"},     {FIO_EXT_PMSF, ".pmsf"},
    {FIO_EXT_MAP, ".map"},     {FIO_EXT_TTF, ".ttf"},   {FIO_EXT_RPD, ".rpd"},     {FIO_EXT_JIC, ".jic"},
    {FIO_EXT_EKP, ".ekp"},     {FIO_EXT_HIOF, ".hiof"}, {FIO_EXT_DER, ".der"},     {FIO_EXT_CER, ".cer"},
    {FIO_EXT_CHAIN, ".chain"}, {FIO_EXT_ZYD, ".zyd"},   {FIO_EXT_VKY, ".vky"},     {FIO_EXT_VEK, ".vek"},
    {FIO_EXT_FUSE, ".fuse"},   {FIO_EXT_ZIP, ".zip"},   {FIO_EXT_PUF, ".puf"},     {FIO_EXT_WKEY, ".wkey"},
    {FIO_EXT_CCERT, ".ccert"}, {FIO_EXT_RIM, ".rim"},
};

// One row pairs a kind with one extension. The lookups also allow several rows for a kind: the
// first then gives its default extension, and its filter lists them all.
struct FILE_KIND
{
    FIO_FILE_TYPE kind;
    const char* text; // the extension, with its dot
};

// The file kind of each extension that has one, and the extension of each kind: the first row
// of an extension gives its kind (".zip" is an archive; co-signed firmware is one too).
constexpr FILE_KIND FILE_KINDS[] = {
    {FIO_IMG_FILE, ".img"},  {FIO_HEX_FILE, ".hex"},   {FIO_BIN_FILE, ".bin"},   {FIO_SOF_FILE, ".sof"},
    {FIO_POF_FILE, ".pof"},  {FIO_RBF_FILE, ".rbf"},   {FIO_MSF_FILE, ".msf"},   {FIO_PMSF_FILE, ".pmsf"},
    {FIO_EKP_FILE, ".ekp"},  {FIO_ZYD_FILE, ".zyd"},   {FIO_VKY_FILE, ".vky"},   {FIO_VEK_FILE, ".vek"},
    {FIO_FUSE_FILE, ".fuse"}, {FIO_PUF_FILE, ".puf"},  {FIO_WKEY_FILE, ".wkey"}, {FIO_ZIP_FILE, ".zip"},
    {FIO_VLK_FILE, ".vlk"},  {FIO_KEY_FILE, ".key"},   {FIO_PEM_FILE, ".pem"},   {FIO_FW_SOURCE_FILE, ".zip"},
};

// A file kind added to FILE_KINDS needs a row here too; without one fio_get_file_type_filter gives
// an empty text for it.
struct DESCRIPTION
{
    FIO_FILE_TYPE kind;
    const char* text;
};

// What a file dialog calls each file kind above; one row per kind.
constexpr DESCRIPTION DESCRIPTIONS[] = {
    {FIO_IMG_FILE, "Raw Image Data File"},
    {FIO_HEX_FILE, "Raw Hexadecimal Data File"},
    {FIO_BIN_FILE, "Raw Binary Data File"},
    {FIO_SOF_FILE, "SRAM Object File"},
    {FIO_POF_FILE, "Programmer Object File"},
    {FIO_RBF_FILE, "Raw Binary File"},
    {FIO_MSF_FILE, "Mask Settings File"},
    {FIO_PMSF_FILE, "Partial-Masked SRAM Object File"},
    {FIO_EKP_FILE, "Encryption Key Programming File"},
    {FIO_ZYD_FILE, "Orvanta Setup File"},
    {FIO_VKY_FILE, "Public Root Key File"},
    {FIO_VEK_FILE, "Encryption Key File"},
    {FIO_FUSE_FILE, "Fuse File"},
    {FIO_PUF_FILE, "PUF Raw Data File"},
    {FIO_WKEY_FILE, "Wrapped Key Raw Data File"},
    {FIO_ZIP_FILE, "ZIP Archive"},
    {FIO_VLK_FILE, "Encryption Lock File"},
    {FIO_KEY_FILE, "Key File"},
    {FIO_PEM_FILE, "Private Key File"},
    {FIO_FW_SOURCE_FILE, "Co-signed Firmware File"},
};

const char* description(FIO_FILE_TYPE kind)
{
    for (const DESCRIPTION& known : DESCRIPTIONS)
        if (known.kind == kind)
            return known.text;
    return nullptr;
}

// "Fuse File" and "*.fuse" give "Fuse File (*.fuse)".
std::string filter_text(const std::string& description, const std::string& patterns)
{
    return description + " (" + patterns + ")";
}

// Compares without regard to case.
bool same_letters(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // The loop ends when either text does. The two are equal only if both are at their terminator,
    // so "so" does not match "sof".
    return *a == *b;
}

// The extension of a path or extension text, without its dot: what follows the last dot of the
// last component, or the whole text when it has no dot. Null when there is nothing to match.
const char* extension_letters(const std::string& text)
{
    // The comparison stops at a null character, so a text with one inside could pass for the
    // shorter extension before it.
    if (text.find('\0') != std::string::npos)
        return nullptr;
    const std::size_t slash = text.find_last_of('/');
    const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = text.find_last_of('.');
    // A dot before the last component belongs to a directory. In "a.b/sof" the name starts at 4
    // and the dot is at 1, so the whole name "sof" is taken.
    const std::size_t start = dot == std::string::npos || dot < name ? name : dot + 1;
    // A text that ends in a dot or slash leaves nothing and gives null. The pointer reaches into
    // the caller's string and is good only while that string is unchanged.
    return start < text.size() ? text.c_str() + start : nullptr;
}

} // namespace

std::string fio_get_extension_string(FIO_EXTENSION_TYPE kind)
{
    for (const EXTENSION& extension : EXTENSIONS)
        if (extension.kind == kind)
            return extension.text;
    return std::string();
}

// Takes an extension alone and does not search a path for one: "a.sof" is unknown here, while
// fio_get_file_type accepts it.
FIO_EXTENSION_TYPE fio_get_extension_type(const std::string& extension)
{
    // Just one leading dot is skipped. For "." the size equals that 1, so it counts as empty.
    const std::size_t dot = !extension.empty() && extension[0] == '.' ? 1 : 0;
    if (extension.size() == dot || extension.find('\0') != std::string::npos)
        return FIO_EXT_INVALID;
    for (const EXTENSION& known : EXTENSIONS)
        if (same_letters(known.text + 1, extension.c_str() + dot))
            return known.kind;
    return FIO_EXT_INVALID;
}

FIO_FILE_TYPE fio_get_file_type(const std::string& text)
{
    const char* letters = extension_letters(text);
    if (letters == nullptr)
        return FIO_INVALID_FILE;
    for (const FILE_KIND& known : FILE_KINDS)
        if (same_letters(known.text + 1, letters))
            return known.kind;
    return FIO_INVALID_FILE;
}

// Because the way leads through the text, FIO_EXT_ZIP gives FIO_ZIP_FILE and not
// FIO_FW_SOURCE_FILE, and FIO_EXT_JAM, whose text has no file kind, gives FIO_INVALID_FILE.
FIO_FILE_TYPE fio_get_file_type(FIO_EXTENSION_TYPE kind)
{
    const std::string text = fio_get_extension_string(kind);
    return text.empty() ? FIO_INVALID_FILE : fio_get_file_type(text);
}

// Does not always reverse fio_get_file_type: FIO_FW_SOURCE_FILE gives ".zip", which leads back to
// FIO_ZIP_FILE.
std::string fio_get_default_extension_string(FIO_FILE_TYPE type)
{
    for (const FILE_KIND& known : FILE_KINDS)
        if (known.kind == type)
            return known.text;
    return std::string();
}

std::string fio_get_file_type_filter(FIO_FILE_TYPE type, bool)
{
    // This kind has no row in the tables, so it must be answered before the description is looked
    // up.
    if (type == FIO_ALL_FILES)
        return filter_text("All Files", "*");
    const char* text = description(type);
    if (text == nullptr)
        return std::string();
    std::string patterns;
    for (const FILE_KIND& known : FILE_KINDS)
        if (known.kind == type)
            patterns += (patterns.empty() ? "*" : " *") + std::string(known.text);
    return filter_text(text, patterns);
}

std::string fio_get_extension_type_filter(FIO_EXTENSION_TYPE kind, bool)
{
    const std::string extension = fio_get_extension_string(kind);
    if (extension.empty())
        return std::string();
    // The description follows the first file kind of the extension, so FIO_EXT_ZIP reads "ZIP
    // Archive (*.zip)" and the firmware description appears only when asked for by file kind.
    const char* text = description(fio_get_file_type(extension));
    std::string name = text != nullptr ? text : std::string();
    if (name.empty()) // an extension of no file kind: "JAM File"
    {
        // Starts at 1 to leave out the dot: ".jam" gives "JAM File (*.jam)".
        for (std::size_t i = 1; i < extension.size(); ++i)
            name += char(std::toupper(static_cast<unsigned char>(extension[i])));
        name += " File";
    }
    return filter_text(name, "*" + extension);
}
