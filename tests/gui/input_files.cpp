/*
 * Builds the inputs of the input-file tests and turns the resulting state into strings that a test
 * can compare whole. Images and raw files go to disk first, then their paths enter a setup model
 * through the assistant or through the item model. The fixture creates the item model lazily, so a
 * test can fill the setup before the first call of model(). Notices arrive through a display hook
 * and collect in namespace-wide state behind a mutex, which the NOTICES object clears, reads and
 * unhooks.
 */
#include "input_files.h"

#include <fstream>
#include <mutex>

#include "mkimage_run.h"
#include "msg_capture.h"
#include "pgm_device.h"
#include "zyd_model_input_files.h"

namespace input_files
{
namespace
{
std::mutex notices_mutex;
std::vector<std::string> notices_seen;
std::size_t refusals_seen = 0;

// The text and the refusal count change under one lock, so a reader never finds a notice half
// recorded.
int record_notice(const MSG_O& message, void*)
{
    const std::lock_guard<std::mutex> lock(notices_mutex);
    notices_seen.push_back(std::to_string(message.get_id()) + ": " + message.get_shown_text());
    refusals_seen += message.is_refusal() ? 1 : 0;
    return 1;
}
} // namespace

void make_image(const std::string& path, DEV_FAMILY_ENUM family, const std::vector<std::string>& options)
{
    const PGM_DEVICE* device = PGM_DEVICE_INDEX::get_first_device_of_family(family);
    // A failed ASSERT returns from this function alone: image() still goes on to return the path,
    // though the test is marked as failed.
    ASSERT_NE(device, nullptr) << family;
    std::vector<std::string> args{"-o", path, "--device", device->get_name(), "--device-number",
                                  std::to_string(device->get_device_enum()), "--family", std::to_string(family),
                                  "--payload-size", "64"};
    args.insert(args.end(), options.begin(), options.end());
    ASSERT_EQ(run_mkimage(args), 0) << path;
}

void make_file(const std::string& path, const std::string& content)
{
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the caller uses the path. Binary mode keeps line ends unchanged.
    std::ofstream(path, std::ios::binary) << content;
}

void set(PGM_COMMON_XML_ZYD_ZYD& root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group, const ZYD_FILE_ASSISTANT::PARAMS& list)
{
    // EXPECT rather than ASSERT lets the remaining setup calls run after a failure.
    EXPECT_TRUE(ZYD_FILE_ASSISTANT::set(&root, group, list));
}

void add_bitstream(PGM_COMMON_XML_ZYD_ZYD& root, const std::string& id, const std::string& image)
{
    set(root, ZYD_CMD_OPT_BITSTREAM, {{ZYD_CMD_PARAM_BITSTREAM_ID, id}, {ZYD_CMD_PARAM_BITSTREAM_PATH, image}});
}

void add_raw_file(PGM_COMMON_XML_ZYD_ZYD& root, const std::string& id, const std::string& file, PGM_COMMON_XML_ENUM type)
{
    set(root, ZYD_CMD_OPT_RAW_FILE,
        {{ZYD_CMD_PARAM_RAW_FILE_ID, id}, {ZYD_CMD_PARAM_RAW_FILE_TYPE, std::to_string(type)},
         {ZYD_CMD_PARAM_RAW_FILE_RAW_FILE, file}});
}

void add_output_file(PGM_COMMON_XML_ZYD_ZYD& root, ZYD_FILE_TYPE type)
{
    set(root, ZYD_CMD_OPT_OUTPUT_FILE, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, std::to_string(ZYD_DB::get_xml_enum(type))}});
}

void set_mode(PGM_COMMON_XML_ZYD_ZYD& root, PGMIO_CONFIG_SCHEME mode)
{
    set(root, ZYD_CMD_OPT_SETTINGS, {{ZYD_CMD_PARAM_SETTINGS_MODE, std::to_string(ZYD_DB::get_xml_enum(mode))}});
}

// Recurses once per row that has children; the blank goes before each row but the first of its own
// level, so brackets never open with one.
std::string shape(const ZYD_MODEL_INPUT_FILES& model, const QModelIndex& parent)
{
    std::string text;
    for (int row = 0; row < model.rowCount(parent); ++row)
    {
        const QModelIndex index = model.index(row, 0, parent);
        text += (row == 0 ? "" : " ") + index.data().toString().toStdString();
        if (model.rowCount(index) > 0)
            text += "(" + shape(model, index) + ")";
    }
    return text;
}

PGM_COMMON_XML_ZYD_PATH* image_of(PGM_COMMON_XML_ZYD_ZYD& root, const std::string& bitstream_id, std::size_t position)
{
    const auto images = ZYD_FILE_ASSISTANT::get_path_elements(&root, bitstream_id);
    // A position past the end gives null, for example position 1 of a bitstream with one image.
    return position < images.size() ? images[position] : nullptr;
}

// Partition P with bitstream B and raw files R1 and R2 gives "P:B/R1,R2"; without raw files the
// slash stays, as "P:B/". Several bitstream ids would run together without a separator.
std::string assignments(PGM_COMMON_XML_ZYD_ZYD& root)
{
    std::string text;
    for (const PGM_COMMON_XML_ZYD_ASSIGNMENT* assignment : ZYD_FILE_ASSISTANT::get_assignment_elements(&root))
    {
        text += (text.empty() ? "" : " ") + assignment->attribute.partition_id + ":";
        for (const auto* bitstream : assignment->bitstream_id)
            text += bitstream->value;
        text += "/";
        for (std::size_t i = 0; i < assignment->raw_file_id.size(); ++i)
            text += (i == 0 ? "" : ",") + assignment->raw_file_id[i]->value;
    }
    return text;
}

// Clearing before the hook is set keeps an earlier test's notices out. The lists are shared by all
// instances, so a second one alive at the same time would empty the first one's.
NOTICES::NOTICES()
{
    const std::lock_guard<std::mutex> lock(notices_mutex);
    notices_seen.clear();
    refusals_seen = 0;
    msg_set_display_hook(&record_notice);
}

NOTICES::~NOTICES()
{
    msg_set_display_hook(nullptr);
}

std::vector<std::string> NOTICES::seen() const
{
    const std::lock_guard<std::mutex> lock(notices_mutex);
    return notices_seen;
}

std::size_t NOTICES::refusals() const
{
    const std::lock_guard<std::mutex> lock(notices_mutex);
    return refusals_seen;
}

void InputFilesTest::SetUp()
{
    GuiTest::SetUp();
    m_folder = temporary_folder("files");
}

std::string InputFilesTest::image(const std::string& name, DEV_FAMILY_ENUM family,
                                  const std::vector<std::string>& options) const
{
    make_image(file(name), family, options);
    return file(name);
}

std::string InputFilesTest::raw(const std::string& name) const
{
    make_file(file(name));
    return file(name);
}

ZYD_MODEL_INPUT_FILES& InputFilesTest::model()
{
    // The model takes the zyd and cache held at this first call; replacing either later needs
    // start_over() to have effect here.
    if (m_model == nullptr)
        m_model = std::make_shared<ZYD_MODEL_INPUT_FILES>(zyd, cache, nullptr);
    return *m_model;
}

int InputFilesTest::add(const std::string& path)
{
    return model().add_bitstream(path, ZYD_MODEL_INPUT_FILES::read_input_image(path));
}

void InputFilesTest::start_over()
{
    // Dropping the item model makes the next model() call bind to the new objects. References and
    // indexes obtained from the old one must not be used afterwards.
    m_model.reset();
    zyd = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    cache = std::make_shared<ZYD_FRAME_WND_CACHE>();
}

std::vector<std::string> InputFilesTest::posted(std::uint32_t id)
{
    std::vector<std::string> texts;
    for (const auto& message : msg_capture::messages())
        if (message.id == id)
            texts.push_back(message.text);
    return texts;
}
} // namespace input_files
