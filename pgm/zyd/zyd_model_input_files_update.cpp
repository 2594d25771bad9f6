// The input-file model's changes: signing settings shared between the images of a shared-signing
// device, the property lists of the properties dialog, and removing inputs with what points at
// them.
#include "zyd_model_input_files.h"

#include <algorithm>

#include "fio_extension.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_gui_util.h"
#include "zyd_model_input_files_internal.h"
#include "zyd_msgs.h"

using namespace zyd_model_input_files;

namespace
{
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

// The signing settings the images of a shared-signing device share.
bool is_shared_signing_param(PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM param)
{
    // Settings outside these five stay private to their image. inherit_bitstream_properties copies
    // the same five, so a new shared setting must be added in both places.
    return param == ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING || param == ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION ||
           param == ZYD_CMD_PARAM_BITSTREAM_PATH_VEK_FILE || param == ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE ||
           param == ZYD_CMD_PARAM_BITSTREAM_PATH_FW_SOURCE;
}

bool is_sram_object_file(const std::string& text)
{
    return fio_get_extension_type(FIO_PATH(text).extension()) == FIO_EXT_SOF;
}

// The image element of the bitstream is found by its full path, so a stored relative text is
// found too; lists then name it by its stored text.
bool is_image(const PGM_COMMON_XML_ZYD_PATH* element, const std::string& bitstream_id, const std::string& element_bitstream,
              const FIO_PATH& image)
{
    // The bitstream has to match too, so one file listed under Bitstream_1 and under Bitstream_2
    // counts as two images.
    return element_bitstream == bitstream_id && FIO_PATH(element->value) == image;
}

// The list's pairs other than the two identity parameters, in order, after the identity pairs.
PARAMS with_identity(PARAMS identity, const PARAMS& list)
{
    // The identity's value wins: with a.sof as the path in the identity, a list holding the path
    // b.sof and a signing setting adds only the signing setting. The test runs against the growing
    // result, so a parameter repeated in the list keeps its first value.
    for (const auto& pair : list)
        if (std::none_of(identity.begin(), identity.end(), [&](const auto& id) { return id.first == pair.first; }))
            identity.push_back(pair);
    return identity;
}

// Copies the texts out of the elements, so remove_bitstream can walk the list while its removals
// take the elements away.
std::vector<std::string> image_texts(PGM_COMMON_XML_ZYD_ZYD* root, const std::string& bitstream_id)
{
    std::vector<std::string> texts;
    for (const PGM_COMMON_XML_ZYD_PATH* image : ZYD_FILE_ASSISTANT::get_path_elements(root, bitstream_id))
        texts.push_back(image->value);
    return texts;
}
} // namespace

// ---- shared signing ----

void ZYD_MODEL_INPUT_FILES::inherit_bitstream_properties(const std::string& bitstream_id, const FIO_PATH& image,
                                                         PARAMS& list)
{
    // An RBF image inherits nothing; the list then stays as the caller gave it.
    if (ZYD_FILE_ASSISTANT::get_bitstream_element(m_zyd.get(), bitstream_id) == nullptr || !m_cache->m_shared_signing ||
        fio_get_extension_type(image.extension()) == FIO_EXT_RBF)
        return;
    // Walks the SOF images of all bitstreams up to the first signed one, whose five settings end
    // the search. With a.sof unsigned and b.sof signed after it, the list receives the firmware
    // source of a.sof, then all five settings of b.sof. Only the signed case posts an info.
    for (const std::string& id : ZYD_FILE_ASSISTANT::get_bitstream_ids(m_zyd.get()))
        for (const PGM_COMMON_XML_ZYD_PATH* element : ZYD_FILE_ASSISTANT::get_path_elements(m_zyd.get(), id))
        {
            if (is_image(element, bitstream_id, id, image) || !is_sram_object_file(element->value))
                continue;
            const auto& settings = element->attribute;
            // Without a signed image, the last image visited gives the firmware source.
            list.push_back({ZYD_CMD_PARAM_BITSTREAM_PATH_FW_SOURCE, settings.fw_source});
            if (settings.signing == PGM_COMMON_XML_ENUM_OFF)
                continue;
            list.push_back({ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING,
                            ZYD_FILE_ASSISTANT::convert_xml_enum_to_string(settings.signing)});
            list.push_back({ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE, settings.signing_pem_file});
            list.push_back({ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION,
                            ZYD_FILE_ASSISTANT::convert_bool_to_string(settings.finalize_encryption)});
            list.push_back({ZYD_CMD_PARAM_BITSTREAM_PATH_VEK_FILE, settings.vek_file});
            post(MSG_ZYD::I::AUTO_INHERIT_SHARED_PROPERTIES(element->value, image.fullpath()));
            return;
        }
}

// Works in the opposite direction to inherit_bitstream_properties: the shared settings of the
// edited image are written to the other SOF images of every bitstream, whether they are signed or
// not.
void ZYD_MODEL_INPUT_FILES::populate_bitstream_properties(const std::string& bitstream_id, const FIO_PATH& image,
                                                          const PARAMS& list)
{
    if (ZYD_FILE_ASSISTANT::get_bitstream_element(m_zyd.get(), bitstream_id) == nullptr || !m_cache->m_shared_signing)
        return;
    PARAMS shared;
    for (const auto& pair : list)
        if (is_shared_signing_param(pair.first))
            shared.push_back(pair);
    for (const std::string& id : ZYD_FILE_ASSISTANT::get_bitstream_ids(m_zyd.get()))
        for (const PGM_COMMON_XML_ZYD_PATH* element : ZYD_FILE_ASSISTANT::get_path_elements(m_zyd.get(), id))
        {
            if (is_image(element, bitstream_id, id, image) || !is_sram_object_file(element->value))
                continue;
            // Copied before the write, because the info below still needs the text after the
            // element has changed.
            const std::string text = element->value;
            if (!set(m_zyd.get(), ZYD_CMD_OPT_BITSTREAM,
                     with_identity({{ZYD_CMD_PARAM_BITSTREAM_ID, id}, {ZYD_CMD_PARAM_BITSTREAM_PATH, text}}, shared)))
            {
                // A refused write ends the whole pass: images visited earlier keep their new
                // settings, later ones their old.
                internal_error("success", __LINE__);
                return;
            }
            post(MSG_ZYD::I::AUTO_POPULATE_SHARED_PROPERTIES(image.fullpath(), text));
        }
}

// ---- property updates ----

void ZYD_MODEL_INPUT_FILES::update_bitstream_properties(const std::string& bitstream_id, const FIO_PATH& image,
                                                        const PARAMS& list)
{
    if (ZYD_FILE_ASSISTANT::get_bitstream_element(m_zyd.get(), bitstream_id) == nullptr)
        return;
    const auto images = ZYD_FILE_ASSISTANT::get_path_elements(m_zyd.get(), bitstream_id);
    const auto it = std::find_if(images.begin(), images.end(), [&](const PGM_COMMON_XML_ZYD_PATH* element) {
        return is_image(element, bitstream_id, bitstream_id, image);
    });
    if (it == images.end())
    {
        internal_error("it != path_elements.end()", __LINE__);
        return;
    }
    // An image's position in its bitstream's list is also its child row in the model.
    const int row = static_cast<int>(it - images.begin());
    if (!set(m_zyd.get(), ZYD_CMD_OPT_BITSTREAM,
             with_identity({{ZYD_CMD_PARAM_BITSTREAM_ID, bitstream_id}, {ZYD_CMD_PARAM_BITSTREAM_PATH, (*it)->value}},
                           list)))
    {
        internal_error("success", __LINE__);
        return;
    }
    const QModelIndex changed = index(row, 0, index(bitstream_row(bitstream_id), 0));
    emit dataChanged(changed, changed);
    // Runs only after the edited image itself has been written, so the other images do not receive
    // settings that were refused for their source.
    populate_bitstream_properties(bitstream_id, image, list);
}

// An unknown id returns without a report. The path is formed from the file argument and leads the
// identity, so a path in the list is ignored.
void ZYD_MODEL_INPUT_FILES::update_raw_data_properties(const std::string& raw_file_id, const FIO_PATH& file, PARAMS list)
{
    const int row = raw_file_row(raw_file_id);
    if (row < 0)
        return;
    // The raw file keeps the stored form: relative to an open project.
    if (!set(m_zyd.get(), ZYD_CMD_OPT_RAW_FILE,
             with_identity({{ZYD_CMD_PARAM_RAW_FILE_ID, raw_file_id},
                            {ZYD_CMD_PARAM_RAW_FILE_RAW_FILE, ZYD_GUI_UTIL::format_path(file).text()}},
                           list)))
    {
        internal_error("success", __LINE__);
        return;
    }
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed);
}

// ---- removing ----

void ZYD_MODEL_INPUT_FILES::remove_bitstream_assignments(const std::string& bitstream_id)
{
    for (const std::string& partition_id : ZYD_FILE_ASSISTANT::get_partition_ids(m_zyd.get(), bitstream_id, ""))
        remove(m_zyd.get(), ZYD_CMD_OPT_ASSIGNMENT, {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, partition_id}});
}

// Works in two passes: the first reads and copies, the second writes, because a removal during the
// first would alter the assignments being walked.
void ZYD_MODEL_INPUT_FILES::remove_raw_file_references(const std::string& raw_file_id)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> changed;
    for (const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment : ZYD_FILE_ASSISTANT::get_assignment_elements(m_zyd.get()))
    {
        // Example: when Raw_File_1 is removed, a PUF assignment that names Raw_File_1 and
        // Raw_File_2 is written back with Raw_File_2. If it names Raw_File_1 alone, this list
        // stays empty and the assignment is removed.
        std::vector<std::string> others;
        bool names_it = false;
        for (const PGM_COMMON_XML_ZYD_RAW_FILE_ID* reference : assignment->raw_file_id)
        {
            if (reference->value == raw_file_id)
                names_it = true;
            else
                others.push_back(reference->value);
        }
        if (names_it)
            changed.push_back({assignment->attribute.partition_id, others});
    }
    for (const auto& [partition_id, others] : changed)
    {
        // A PUF partition keeps its other raw files; any other assignment goes whole.
        if (partition_id == "PUF" && !others.empty())
        {
            PARAMS list{{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, partition_id}};
            for (const std::string& other : others)
                list.push_back({ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, other});
            set(m_zyd.get(), ZYD_CMD_OPT_ASSIGNMENT, list);
        }
        else
            remove(m_zyd.get(), ZYD_CMD_OPT_ASSIGNMENT, {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, partition_id}});
    }
}

// Called once the last bitstream is gone. With the generic family, the output-file model excludes
// no type because of its family.
void ZYD_MODEL_INPUT_FILES::clear_cache_device()
{
    m_cache->m_family = DEV_FAMILY_GENERIC;
    m_cache->clear_device();
}

// Removes the bitstream, its output-file links and its assignments as one row change. The views
// are told the row while the writes go by id, so the caller must pass the row that the id has at
// this moment.
bool ZYD_MODEL_INPUT_FILES::remove_bitstream_row(const std::string& bitstream_id, int row)
{
    ROWS_CHANGE removal(*this, ROWS_CHANGE::REMOVE, QModelIndex(), row);
    if (!remove(m_zyd.get(), ZYD_CMD_OPT_BITSTREAM, {{ZYD_CMD_PARAM_BITSTREAM_ID, bitstream_id}}) ||
        !remove(m_zyd.get(), ZYD_CMD_OPT_OUTPUT_FILE, {{ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID, bitstream_id}}))
    {
        internal_error("success", __LINE__);
        removal.fail();
        return false;
    }
    remove_bitstream_assignments(bitstream_id);
    return true;
}

// The strings are taken by value: a caller may pass texts that live in the element removed here,
// and the id is still needed after that removal.
void ZYD_MODEL_INPUT_FILES::remove_sof_file(std::string path_text, std::string bitstream_id)
{
    const auto images = ZYD_FILE_ASSISTANT::get_path_elements(m_zyd.get(), bitstream_id);
    const auto it = std::find_if(images.begin(), images.end(),
                                 [&](const PGM_COMMON_XML_ZYD_PATH* element) { return element->value == path_text; });
    if (it == images.end())
    {
        internal_error("it != path_elements.end()", __LINE__);
        return;
    }
    const int parent_row = bitstream_row(bitstream_id);
    if (parent_row < 0)
    {
        internal_error("parent_it != bitstream_elements.end()", __LINE__);
        return;
    }
    {
        // The inner block ends this row removal before remove_bitstream_row begins its own; the
        // two must not overlap.
        ROWS_CHANGE removal(*this, ROWS_CHANGE::REMOVE, index(parent_row, 0), static_cast<int>(it - images.begin()));
        if (!remove(m_zyd.get(), ZYD_CMD_OPT_BITSTREAM,
                    {{ZYD_CMD_PARAM_BITSTREAM_ID, bitstream_id}, {ZYD_CMD_PARAM_BITSTREAM_PATH, path_text}}))
        {
            internal_error("success", __LINE__);
            removal.fail();
            return;
        }
    }
    // The list was copied before the removal, so a size of 1 means that the last image has just
    // gone and the bitstream must follow. If no bitstream is left, the cache is cleared before
    // device_changed, so listeners read the emptied state.
    if (images.size() == 1)
    {
        if (!remove_bitstream_row(bitstream_id, parent_row))
            return;
        if (bitstream_row_count() == 0)
        {
            clear_cache_device();
            emit device_changed(QString());
        }
    }
    // Sent after all row changes are complete; the failure returns above do not reach it.
    emit input_files_changed();
}

void ZYD_MODEL_INPUT_FILES::remove_bitstream(std::string bitstream_id)
{
    // With two images, the first call removes only its own row. The second finds a single image
    // and takes the bitstream along, so the lookup below then finds no row.
    for (const std::string& text : image_texts(m_zyd.get(), bitstream_id))
        remove_sof_file(text, bitstream_id);
    const int row = bitstream_row(bitstream_id);
    if (row < 0)
        return;
    // A bitstream without images: its row, links and assignments, without a signal.
    remove_bitstream_row(bitstream_id, row);
}

void ZYD_MODEL_INPUT_FILES::remove_raw_data(std::string raw_file_id)
{
    const int row = raw_file_row(raw_file_id);
    if (row < 0)
        return;
    {
        ROWS_CHANGE removal(*this, ROWS_CHANGE::REMOVE, QModelIndex(), row);
        if (!remove(m_zyd.get(), ZYD_CMD_OPT_RAW_FILE, {{ZYD_CMD_PARAM_RAW_FILE_ID, raw_file_id}}))
        {
            internal_error("success", __LINE__);
            removal.fail();
            return;
        }
        // Still inside the row removal, so views that react to its end find the assignments
        // already updated.
        remove_raw_file_references(raw_file_id);
    }
    emit input_files_changed();
}
