// The input-file model's additions: reading an image, new bitstreams, images and raw files, and
// the device cache the first image fills.
#include "zyd_model_input_files.h"

#include <memory>

#include "fio_extension.h"
#include "pgm_chain_element.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "pgm_device.h"
#include "pgmio_device_file_reader.h"
#include "zyd_model_input_files_internal.h"
#include "zyd_msgs.h"
#include "zyd_util.h"

using namespace zyd_model_input_files;

namespace
{
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

// One row of the table that add_raw_data() searches. Several extensions may share a type, as RBF,
// BIN and IMG do, but an extension should appear once: the search does not stop at a match, so a
// later duplicate would win.
struct RAW_TYPE
{
    FIO_EXTENSION_TYPE extension;
    PGM_COMMON_XML_ENUM type;
};
// The raw type of each extension a raw data file may have.
constexpr RAW_TYPE RAW_TYPES[] = {
    {FIO_EXT_HEX, PGM_COMMON_XML_ENUM_HEX}, {FIO_EXT_RBF, PGM_COMMON_XML_ENUM_RBF},
    {FIO_EXT_BIN, PGM_COMMON_XML_ENUM_RBF}, {FIO_EXT_IMG, PGM_COMMON_XML_ENUM_RBF},
    {FIO_EXT_PUF, PGM_COMMON_XML_ENUM_PUF}, {FIO_EXT_WKEY, PGM_COMMON_XML_ENUM_WKEY},
    {FIO_EXT_ZIP, PGM_COMMON_XML_ENUM_ZIP},
};

// An image added under one of these schemes gets its compression parameter set to true by
// apply_sof_file().
bool is_compressed_scheme(PGMIO_CONFIG_SCHEME scheme)
{
    return scheme == PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE || scheme == PGMIO_CONFIG_SCHEME_SINGLE_COMP_IMAGE_ERAM ||
           scheme == PGMIO_CONFIG_SCHEME_DUAL_COMP_IMAGES;
}

// The configuration scheme stored in a family-73 image. A file the reader refuses (a raw
// bitstream given as an image) leaves the record invalid with the parse-failure sentence.
void read_scheme(const FIO_PATH& image, ZYD_INPUT_IMAGE_INFO& info)
{
    std::uint64_t size = 0;
    PGMIO_BITFIELD* read = nullptr;
    // The reader gets a local copy of the device pointer, so whatever it writes there leaves
    // info.device as the precheck set it.
    const PGM_DEVICE* device = info.device;
    std::string error;
    const bool status = PGMIO_DEVICE_FILE_READER::read_file(image, size, &read, &device, FIO_PATH(), nullptr, false,
                                                            nullptr, false, nullptr, false, nullptr, nullptr, false, error);
    // Ownership is taken before the status is tested, so each return below frees a bitfield the
    // reader has handed out.
    const std::unique_ptr<PGMIO_BITFIELD> bitfield(read);
    if (!status)
    {
        info.valid = false;
        info.reason = ZYD_UTIL::get_parse_failure_text(image);
        return;
    }
    // Success without a bitfield is an internal error. The record becomes invalid, but unlike the
    // refusal above it gets no new reason text.
    if (bitfield == nullptr)
    {
        internal_error("pgmio_bitfield != nullptr", __LINE__);
        info.valid = false;
        return;
    }
    info.scheme = bitfield->get_config_scheme();
}

// The image's encryption option, as a chain element of its file reports it; false for none.
bool read_encryption_option(const FIO_PATH& image)
{
    PGM_CHAIN_ELEMENT element(nullptr);
    element.programming_file = image.fullpath();
    // Stays false when the chain element cannot be created, so such a file counts as not
    // encrypted.
    bool encryption = false;
    if (PGM_CHAIN_ELEMENT::create_chain_element(&element, false, nullptr, false, PGMIO_CONFIG_SCHEME_ILLEGAL, false,
                                                false, false))
        element.get_option_value("sof_option_encryption", encryption);
    return encryption;
}

// Command parameters are passed as strings, so enum values are converted here before they go into
// a list for set().
std::string number_text(PGM_COMMON_XML_ENUM value)
{
    return ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(value);
}
} // namespace

// Gathers what the checks need without touching the model or the cache, so an image can be
// examined before anything is changed. The caller must look at valid first: when it is false, the
// scheme and encryption fields carry no result. When it is true, device is not null.
ZYD_INPUT_IMAGE_INFO ZYD_MODEL_INPUT_FILES::read_input_image(const FIO_PATH& image)
{
    ZYD_INPUT_IMAGE_INFO info;
    std::string device_name;
    info.valid = ZYD_UTIL::precheck_input_file(image, &info.device, device_name, info.reason, true);
    if (!info.valid)
        return info;
    // A file of a kind the precheck does not parse names no device: no image either.
    if (info.device == nullptr)
    {
        info.valid = false;
        info.reason = ZYD_UTIL::get_parse_failure_text(image);
        return info;
    }
    const DEV_FAMILY_ENUM family = info.device->get_family();
    // Each family needs a different extra read: the stored scheme for one, the encryption option
    // for the shared signing ones, nothing for the rest. read_scheme() can still turn a record
    // that passed the precheck invalid.
    if (family == DEV_FAMILY_XANKOBEL)
        read_scheme(image, info);
    else if (is_shared_signing_family(family))
        info.sof_option_encryption = read_encryption_option(image);
    return info;
}

// Finds the lowest unused number, so gaps are filled: with 1 and 3 taken the result ends in 2.
// Nothing is reserved; the id must be used before the next call, or the same one comes back.
std::string ZYD_MODEL_INPUT_FILES::free_bitstream_id() const
{
    for (unsigned number = 1;; ++number)
    {
        const std::string id = BITSTREAM_ID_PREFIX + std::to_string(number);
        if (ZYD_FILE_ASSISTANT::get_bitstream_element(m_zyd.get(), id) == nullptr)
            return id;
    }
}

// Counts separately from the bitstreams, so a raw file and a bitstream can both have number 1.
std::string ZYD_MODEL_INPUT_FILES::free_raw_file_id() const
{
    for (unsigned number = 1;; ++number)
    {
        const std::string id = RAW_FILE_ID_PREFIX + std::to_string(number);
        if (ZYD_FILE_ASSISTANT::get_raw_file_element(m_zyd.get(), id) == nullptr)
            return id;
    }
}

// The new bitstream is created empty, then apply_sof_file() gives it its first image. Returns the
// new row, or -1 after taking the bitstream out again. The image record comes from the caller, so
// the file is not read a second time here.
int ZYD_MODEL_INPUT_FILES::add_bitstream(const FIO_PATH& image, const ZYD_INPUT_IMAGE_INFO& info)
{
    if (!zyd_gui::has_model_and_cache(m_zyd, m_cache, SOURCE_UNIT, __LINE__))
        return -1;
    const std::string id = free_bitstream_id();
    // Each present output type gets an entry for the new id. Output entries are not rows of this
    // model, so this needs no row insertion around it.
    for (ZYD_FILE_TYPE type : ZYD_FILE_ASSISTANT::get_output_file_types(m_zyd.get(), false))
        set(m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE,
            {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, number_text(ZYD_DB::get_xml_enum(type))},
             {ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID, id}});
    // Counted before the insertion, this is the row right after the last bitstream; raw files move
    // down by one. With 1 bitstream and 2 raw files the new row is 1.
    const int row = bitstream_row_count();
    {
        // The block closes this insertion before apply_sof_file() opens its own below the new row,
        // so the two never overlap.
        ROWS_CHANGE insertion(*this, ROWS_CHANGE::INSERT, QModelIndex(), row);
        if (!set(m_zyd.get(), ZYD_CMD_OPT_BITSTREAM, {{ZYD_CMD_PARAM_BITSTREAM_ID, id}}))
        {
            internal_error("success", __LINE__);
            insertion.fail();
        }
    }
    // A refused image takes its new bitstream with it.
    if (ZYD_FILE_ASSISTANT::get_bitstream_element(m_zyd.get(), id) == nullptr || !apply_sof_file(image, id, info))
    {
        remove_bitstream(id);
        return -1;
    }
    return row;
}

// For a bitstream that already exists. It reads the image itself, whereas add_bitstream() is given
// a finished record.
bool ZYD_MODEL_INPUT_FILES::add_sof_file(const FIO_PATH& image, const std::string& bitstream_id)
{
    return apply_sof_file(image, bitstream_id, read_input_image(image));
}

// The checks run first and update_cache() comes after them, so an image refused by a check leaves
// neither a row nor a change in the cache. The row is inserted last, when the cached scheme is
// known.
bool ZYD_MODEL_INPUT_FILES::apply_sof_file(const FIO_PATH& image, const std::string& bitstream_id,
                                           const ZYD_INPUT_IMAGE_INFO& info)
{
    if (m_cache == nullptr)
    {
        internal_error("m_cache != nullptr", __LINE__);
        return false;
    }
    if (ZYD_FILE_ASSISTANT::get_bitstream_element(m_zyd.get(), bitstream_id) == nullptr)
        return false;
    if (!info.valid)
    {
        show(MSG_ZYD::O::FILE_PRECHECK_FAILED(info.reason), true);
        return false;
    }
    // The target bitstream is already in the count, so 2 means that there is another one beside
    // it; a first bitstream with its first image skips this check.
    if (bitstream_row_count() >= 2 && !check_support_multiple_images(info.device))
        return false;
    // The order matters: check_config_mode() compares the image with the cache as earlier images
    // left it, and update_cache() may then change it.
    if (!check_config_mode(info) || !update_cache(image, info))
        return false;
    const int parent_row = bitstream_row(bitstream_id);
    if (parent_row < 0)
    {
        internal_error("it != bitstream_elements.end()", __LINE__);
        return false;
    }
    const QModelIndex parent = index(parent_row, 0);
    {
        // rowCount(parent) is the number of images before the change, so the new one is appended:
        // with 2 images it gets row 2.
        ROWS_CHANGE insertion(*this, ROWS_CHANGE::INSERT, parent, rowCount(parent));
        PARAMS list{{ZYD_CMD_PARAM_BITSTREAM_ID, bitstream_id}, {ZYD_CMD_PARAM_BITSTREAM_PATH, image.fullpath()}};
        // Reads the scheme from the cache, which update_cache() has filled by now even for the
        // first image.
        if (is_compressed_scheme(m_cache->m_config_scheme))
            list.push_back({ZYD_CMD_PARAM_BITSTREAM_PATH_COMPRESSION, ZYD_FILE_ASSISTANT::convert_bool_to_string(true)});
        inherit_bitstream_properties(bitstream_id, image, list);
        if (!set(m_zyd.get(), ZYD_CMD_OPT_BITSTREAM, list))
        {
            internal_error("success", __LINE__);
            insertion.fail();
            return false;
        }
    }
    // Sent once the insertion block has ended, so slots that query the model find the finished
    // row.
    emit input_files_changed();
    return true;
}

// Any device passes; only a null pointer gives false.
bool ZYD_MODEL_INPUT_FILES::check_support_multiple_images(const PGM_DEVICE* device) const
{
    if (device == nullptr)
    {
        internal_error("device", __LINE__);
        return false;
    }
    return true;
}

bool ZYD_MODEL_INPUT_FILES::check_config_mode(const ZYD_INPUT_IMAGE_INFO& info) const
{
    if (!info.valid || info.device == nullptr)
    {
        internal_error("status", __LINE__);
        return false;
    }
    // Once the cache allows two bitstreams for this family, each further image must have the dual
    // compressed scheme as well. A single-image file added after a dual one is refused, and the
    // message names its scheme.
    if (info.device->get_family() == DEV_FAMILY_XANKOBEL && m_cache->m_family == DEV_FAMILY_XANKOBEL &&
        m_cache->m_max_bitstreams == 2 && info.scheme != PGMIO_CONFIG_SCHEME_DUAL_COMP_IMAGES)
    {
        // A value outside the enum's range becomes ILLEGAL before the name lookup.
        const PGMIO_CONFIG_SCHEME scheme = info.scheme < PGMIO_CONFIG_SCHEME_COUNT ? info.scheme : PGMIO_CONFIG_SCHEME_ILLEGAL;
        show(MSG_ZYD::O::MULTIPLE_BITSTREAMS_UNSUPPORTED(zyd_gui::scheme_name(scheme)));
        return false;
    }
    return true;
}

// The first image decides the device and the limits; later ones are only compared with it. Returns
// false when the image does not fit, and the caller must then not add it.
bool ZYD_MODEL_INPUT_FILES::update_cache(const FIO_PATH& image, const ZYD_INPUT_IMAGE_INFO& info)
{
    const PGM_DEVICE* device = info.device;
    if (device == nullptr)
    {
        internal_error("device", __LINE__);
        return false;
    }
    ZYD_FRAME_WND_CACHE& cache = *m_cache;
    // A non-empty device name is the sign that the cache has been filled. Whatever empties the
    // name makes the next image count as the first.
    if (!cache.m_device_name.empty())
    {
        // A different family is refused only while a bitstream may hold at most one image. Another
        // device of the same family passes, and the cached name stays that of the first.
        if (device->get_family() != cache.m_family && cache.m_max_images_per_bitstream <= 1)
        {
            show(MSG_ZYD::O::MIXED_FAMILIES_BITSTREAMS_UNSUPPORTED(image.fullpath(), device->get_name(),
                                                                   cache.m_device_name));
            return false;
        }
    }
    else
    {
        if (!info.valid)
        {
            internal_error("status", __LINE__);
            return false;
        }
        cache.m_family = device->get_family();
        cache.m_device = device->get_device_enum();
        cache.m_device_name = device->get_name();
        // The mode set in the model is the starting value; the next branch replaces it with the
        // scheme read from the image, while the others keep it.
        ZYD_FILE_ASSISTANT::get_config_mode(m_zyd.get(), cache.m_config_scheme);
        if (cache.m_family == DEV_FAMILY_XANKOBEL)
        {
            cache.m_max_images_per_bitstream = 1;
            cache.m_config_scheme = info.scheme;
            // Only the dual scheme writes a limit here; with another scheme m_max_bitstreams keeps
            // its earlier value.
            if (info.scheme == PGMIO_CONFIG_SCHEME_DUAL_COMP_IMAGES)
                cache.m_max_bitstreams = 2;
        }
        else if (is_shared_signing_family(cache.m_family))
        {
            cache.m_max_images_per_bitstream = 1;
            cache.m_shared_signing = true;
            if (cache.m_config_scheme == PGMIO_CONFIG_SCHEME_AS || cache.m_config_scheme == PGMIO_CONFIG_SCHEME_AS_X4)
            {
                cache.m_layout_flag2 = false;
                cache.m_layout_flag3 = false;
                cache.m_multiple_bitstreams = true;
                cache.m_puf_raw_file = true;
            }
            cache.m_max_bitstreams = 8;
        }
        else
            cache.m_max_bitstreams = 8;
        // Sent after all fields are set, so slots can read a complete cache. Later images do not
        // send it.
        emit device_changed(QString::fromStdString(cache.m_device_name));
    }
    // Outside the branch above, so that later images are recorded too. The encryption column looks
    // values up by this path.
    if (is_shared_signing_family(device->get_family()))
        cache.m_encryption_by_path[image.fullpath()] = info.sof_option_encryption;
    return true;
}

void ZYD_MODEL_INPUT_FILES::add_raw_data(const FIO_PATH& file)
{
    if (!zyd_gui::has_model_and_cache(m_zyd, m_cache, SOURCE_UNIT, __LINE__))
        return;
    // Only the extension selects the raw type: an IMG file is added as RBF, for example. The
    // content is not examined here.
    const FIO_EXTENSION_TYPE extension = fio_get_extension_type(file.extension());
    const RAW_TYPE* raw_type = nullptr;
    for (const RAW_TYPE& row : RAW_TYPES)
        if (row.extension == extension)
            raw_type = &row;
    // A typed name outside the dialog's filters is no internal error: the user is told.
    if (raw_type == nullptr)
    {
        zyd_gui::show_message(QMessageBox::Warning, tr("The file %1 is not a raw data file this tool can use.")
                                                        .arg(QString::fromStdString(file.fullpath())));
        return;
    }
    const std::string id = free_raw_file_id();
    {
        // Raw files come last at the top level, so the total count before the change is the row of
        // the new one.
        ROWS_CHANGE insertion(*this, ROWS_CHANGE::INSERT, QModelIndex(), top_level_count());
        // The text as given: with a project open it is the project-relative form.
        if (!set(m_zyd.get(), ZYD_CMD_OPT_RAW_FILE,
                 {{ZYD_CMD_PARAM_RAW_FILE_ID, id},
                  {ZYD_CMD_PARAM_RAW_FILE_TYPE, number_text(raw_type->type)},
                  {ZYD_CMD_PARAM_RAW_FILE_RAW_FILE, file.text()}}))
        {
            internal_error("success", __LINE__);
            insertion.fail();
            return;
        }
    }
    // Sent after the insertion has closed, and not when the file was refused or set() failed.
    emit input_files_changed();
}
