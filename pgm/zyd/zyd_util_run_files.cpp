// The files of a run: no file the run writes replaces one it reads or another it writes, and an
// output file takes at most one secondary file of each type (the writer keeps one path per type).
#include "zyd_util.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "fio_extension.h"
#include "pgm_common.h"
#include "zyd_db.h"
#include "zyd_db_util.h"
#include "zyd_file_assistant.h"
#include "zyd_util_internal.h"

using namespace zyd_util_internal;

namespace
{
constexpr const char* INPUT = "the input file";
constexpr const char* OUTPUT = "the output file";
constexpr const char* SECONDARY = "the secondary file";
constexpr const char* KEY_PROGRAMMING = "the key-programming file";
constexpr const char* BOOT_LOADER_COPY = "the image with its boot loader";
// The kind of an image's own text, which an SRAM Object File output may replace: it embeds the
// boot loader into a temporary copy of the image before it takes the image's place.
constexpr const char* IMAGE = "image";

// Who a file is: its device and inode when it exists, else its folder with links resolved and
// its name.
struct IDENTITY
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string resolved;
};

IDENTITY identity_of(const FIO_PATH& path)
{
    IDENTITY identity;
    const std::string full = path.fullpath();
    struct stat status;
    if (stat(full.c_str(), &status) == 0)
    {
        identity.exists = true;
        identity.device = status.st_dev;
        identity.inode = status.st_ino;
        return identity;
    }
    const std::filesystem::path lexical(full);
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(lexical.parent_path(), error);
    identity.resolved = error ? full : (folder / lexical.filename()).string();
    return identity;
}

bool same_file(const IDENTITY& a, const IDENTITY& b)
{
    if (a.exists != b.exists)
        return false;
    return a.exists ? a.device == b.device && a.inode == b.inode : a.resolved == b.resolved;
}

struct RUN_FILE
{
    ZYD_RUN_FILE file;
    IDENTITY identity;
};

class RUN_FILES
{
public:
    void add(const ZYD_RUN_FILE& file)
    {
        if (!file.path.empty())
            m_files.push_back({file, identity_of(file.path)});
    }
    void add_read(const FIO_PATH& path, const char* role, const char* kind = "")
    {
        add({path, role, false, kind, ""});
    }
    void add_written(const FIO_PATH& path, const char* role, const char* may_replace = "")
    {
        add({path, role, true, "", may_replace});
    }

    // The first written file that is a file read (other than one it may replace) or a file
    // written before it, as the sentence that names both; empty when there is none.
    std::string first_clash() const
    {
        for (std::size_t w = 0; w < m_files.size(); ++w)
        {
            const RUN_FILE& written = m_files[w];
            if (!written.file.written)
                continue;
            for (std::size_t other = 0; other < m_files.size(); ++other)
            {
                const RUN_FILE& file = m_files[other];
                const bool earlier_written = file.file.written && other < w;
                const bool replaceable = !written.file.may_replace.empty() && written.file.may_replace == file.file.kind;
                if ((earlier_written || (!file.file.written && !replaceable)) && same_file(written.identity, file.identity))
                    return clash(written.file, file.file);
            }
        }
        return std::string();
    }

private:
    static std::string clash(const ZYD_RUN_FILE& written, const ZYD_RUN_FILE& other)
    {
        std::string role = written.role;
        if (!role.empty())
            role[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(role[0])));
        return BRISCA::fmt_sprintf("%s \"%s\" would overwrite %s \"%s\".", role, written.path.fullpath(), other.role,
                                   other.path.fullpath());
    }

    std::vector<RUN_FILE> m_files;
};

ZYD_FILE_TYPE type_of(PGM_COMMON_XML_ENUM type) { return ZYD_DB_UTIL::get_zyd_file_type_enum(type); }

// The types a dedicated writer writes, one file per pass at the output path.
bool is_dedicated(ZYD_FILE_TYPE type)
{
    switch (type)
    {
    case ZYD_SOF_FILE_TYPE:
    case ZYD_CCERT_FILE_TYPE:
    case ZYD_RIM_FILE_TYPE:
    case ZYD_NON_JTAG_PROVISION_RBF_FILE_TYPE:
    case ZYD_ATTEST_BIN_FILE_TYPE:
    case ZYD_SPDM_CHAIN_FILE_TYPE:
        return true;
    default:
        return false;
    }
}

unsigned passes_of(const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file)
{
    const std::size_t bitstreams = output_file->bitstream_id.size();
    return bitstreams < 2 ? 1u : static_cast<unsigned>(bitstreams);
}

// Two secondary files of one type under two names: the writer would keep only the last.
std::string second_of_a_type(const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file)
{
    const std::vector<PGM_COMMON_XML_ZYD_SECONDARY_FILE*> secondaries = output_file->secondary_file;
    for (std::size_t j = 0; j < secondaries.size(); ++j)
        for (std::size_t i = 0; i < j; ++i)
        {
            if (secondaries[i]->attribute.type != secondaries[j]->attribute.type)
                continue;
            const FIO_PATH first = ZYD_FILE_ASSISTANT::get_secondary_file_path(output_file, secondaries[i], 0);
            const FIO_PATH second = ZYD_FILE_ASSISTANT::get_secondary_file_path(output_file, secondaries[j], 0);
            if (first != second)
                return BRISCA::fmt_sprintf(
                    "The output file \"%s\" takes one secondary file of type %s, not both \"%s\" and \"%s\".",
                    ZYD_FILE_ASSISTANT::get_output_file_path(output_file, 0).fullpath(),
                    enum_word(secondaries[i]->attribute.type), first.fullpath(), second.fullpath());
        }
    return std::string();
}

std::string extension_text(const FIO_PATH& path)
{
    const std::string extension = path.extension();
    return extension.empty() ? extension : "." + extension;
}

// The files the programming-file conversion writes for one pass: the output or, split, its
// periphery part (and with an HPS image that has no HPS part, the whole output) with the core.
void add_programming_files(const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file, ZYD_FILE_TYPE type,
                           const FIO_PATH& primary, RUN_FILES& files)
{
    const auto& a = output_file->attribute;
    const bool splits = (a.cvp || a.hps) && type != ZYD_HELPER_RBF_FILE_TYPE && type != ZYD_HELPER_RBF_CMD_FILE_TYPE;
    if (!splits || !a.cvp)
        files.add_written(primary, OUTPUT);
    if (!splits)
        return;
    files.add_written(fio_derived_file_path(primary, a.cvp ? ".periph" : ".hps", extension_text(primary)), OUTPUT);
    files.add_written(fio_derived_file_path(primary, ".core", fio_get_extension_string(FIO_EXT_RBF)), OUTPUT);
}

// What the outputs of a setup do beside writing their own files.
struct SIDE_FILES
{
    bool boot_loader_copies = false; // an output converts the images, which takes their boot loaders
    bool key_programming = false;    // a programming file writes the images' key-programming files
};

// Every pass of every output file.
SIDE_FILES add_output_files(PGM_COMMON_XML_ZYD_ZYD* root, RUN_FILES& files)
{
    SIDE_FILES side;
    for (const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(root))
    {
        const ZYD_FILE_TYPE type = type_of(output_file->attribute.type);
        side.boot_loader_copies = side.boot_loader_copies || !is_dedicated(type);
        side.key_programming = side.key_programming || is_programming_file(type);
        for (unsigned pass = 0; pass < passes_of(output_file); ++pass)
        {
            const FIO_PATH primary = ZYD_FILE_ASSISTANT::get_output_file_path(output_file, pass);
            if (is_dedicated(type))
                files.add_written(primary, OUTPUT, type == ZYD_SOF_FILE_TYPE ? IMAGE : "");
            else if (is_programming_file(type))
                add_programming_files(output_file, type, primary, files);
            else
                files.add_written(primary, OUTPUT);
            // Secondary files of one name are one file, written once.
            std::vector<FIO_PATH> secondaries;
            for (const PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary : output_file->secondary_file)
            {
                const FIO_PATH path = ZYD_FILE_ASSISTANT::get_secondary_file_path(output_file, secondary, pass);
                if (std::find(secondaries.begin(), secondaries.end(), path) == secondaries.end())
                    files.add_written(path, SECONDARY);
                secondaries.push_back(path);
            }
        }
    }
    return side;
}

// The files the setup's texts name, and what a conversion of its images writes beside them.
void add_setup_files(PGM_COMMON_XML_ZYD_ZYD* root, const SIDE_FILES& side, RUN_FILES& files)
{
    for (const ZYD_FILE_ASSISTANT::FILE_TEXT& text : ZYD_FILE_ASSISTANT::get_file_texts(root))
    {
        if (text.written)
            continue;
        const bool image = text.attribute == nullptr && text.element->class_type == PGM_COMMON_XML_ENUM_PATH;
        const std::vector<std::string> names =
            text.list ? PGM_COMMON::split_string(*text.text, ";", true, false, 0xFFFFFFFFu, {}, "", true)
                      : std::vector<std::string>{*text.text};
        for (const std::string& name : names)
            files.add_read(FIO_PATH(name), INPUT, image ? IMAGE : "");
    }
    for (const PGM_COMMON_XML_ZYD_PATH* path : ZYD_FILE_ASSISTANT::get_path_elements(root))
    {
        if (side.key_programming && path->attribute.encryption && !path->attribute.ekp_file.empty())
            files.add_written(FIO_PATH(path->attribute.ekp_file), KEY_PROGRAMMING);
        if (side.boot_loader_copies && !path->attribute.hps_path.empty())
            files.add_written(ZYD_FILE_ASSISTANT::get_boot_loader_copy_path(FIO_PATH(path->value)), BOOT_LOADER_COPY);
    }
}
} // namespace

bool ZYD_UTIL::check_run_files(PGM_COMMON_XML_ZYD_ZYD* root, const std::vector<ZYD_RUN_FILE>& further,
                               std::string& sentence)
{
    sentence.clear();
    if (root == nullptr)
    {
        internal_error("object", __LINE__);
        return false;
    }
    for (const PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(root))
    {
        sentence = second_of_a_type(output_file);
        if (!sentence.empty())
            return false;
    }
    RUN_FILES files;
    const SIDE_FILES side = add_output_files(root, files);
    add_setup_files(root, side, files);
    for (const ZYD_RUN_FILE& file : further)
        files.add(file);
    sentence = files.first_clash();
    return sentence.empty();
}
