// Helpers of the input-file tests: images of the fixture's devices made by the image tool, raw
// files, setup models built through the setup assistant, and the notices the GUI showed.
#pragma once

#include <QApplication>
#include <QModelIndex>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dev_family.h"
#include "gui_test.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_file_assistant.h"
#include "zyd_frame_wnd_cache.h"

class ZYD_MODEL_INPUT_FILES;

namespace input_files
{
// An image of the family's first fixture device at path; the options go to the image tool.
void make_image(const std::string& path, DEV_FAMILY_ENUM family, const std::vector<std::string>& options = {});
// A small file of any content.
void make_file(const std::string& path, const std::string& content = "raw");

// Writes the list through the assistant and expects success.
void set(PGM_COMMON_XML_ZYD_ZYD& root, PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group, const ZYD_FILE_ASSISTANT::PARAMS& list);
void add_bitstream(PGM_COMMON_XML_ZYD_ZYD& root, const std::string& id, const std::string& image);
void add_raw_file(PGM_COMMON_XML_ZYD_ZYD& root, const std::string& id, const std::string& file, PGM_COMMON_XML_ENUM type);
void add_output_file(PGM_COMMON_XML_ZYD_ZYD& root, ZYD_FILE_TYPE type);
void set_mode(PGM_COMMON_XML_ZYD_ZYD& root, PGMIO_CONFIG_SCHEME mode);

// The rows as "Bitstream_1(a.sof b.sof) Raw_File_1": column 0's text, children in brackets.
std::string shape(const ZYD_MODEL_INPUT_FILES& model, const QModelIndex& parent = QModelIndex());
// The image element of a bitstream at a position; null when missing.
PGM_COMMON_XML_ZYD_PATH* image_of(PGM_COMMON_XML_ZYD_ZYD& root, const std::string& bitstream_id, std::size_t position = 0);
// The assignments as "partition:bitstream/raw,raw" in model order.
std::string assignments(PGM_COMMON_XML_ZYD_ZYD& root);

// The notices (O and YN messages) shown while it lives, answered with OK or no.
class NOTICES
{
public:
    NOTICES();
    ~NOTICES();
    NOTICES(const NOTICES&) = delete;
    NOTICES& operator=(const NOTICES&) = delete;
    // "id: text" of each notice, in order.
    std::vector<std::string> seen() const;
    // How many of them refused what was asked (shown as warnings).
    std::size_t refusals() const;
};

// Acts on the first modal dialog of the type that opens while it lives (polled by a 0 ms timer);
// the action ends it (accept, reject or a button's click).
template <typename DIALOG>
class DIALOG_DRIVER
{
public:
    explicit DIALOG_DRIVER(std::function<void(DIALOG&)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<DIALOG*>(QApplication::activeModalWidget()))
            {
                m_timer.stop();
                m_seen = true;
                m_action(*dialog);
            }
        });
        m_timer.start();
    }
    bool seen() const { return m_seen; }

private:
    std::function<void(DIALOG&)> m_action;
    QTimer m_timer;
    bool m_seen = false;
};

// The fixture: a setup model, a cache, and a folder for the test's files.
class InputFilesTest : public GuiTest
{
protected:
    void SetUp() override;
    // A path in the test's folder.
    std::string file(const std::string& name) const { return m_folder + "/" + name; }
    std::string image(const std::string& name, DEV_FAMILY_ENUM family, const std::vector<std::string>& options = {}) const;
    std::string raw(const std::string& name) const;
    // The texts of the info messages of the id posted since the test began.
    static std::vector<std::string> posted(std::uint32_t id);

    // The item model over zyd and cache, made at the first call.
    ZYD_MODEL_INPUT_FILES& model();
    // A new bitstream with the image, read as the add-bitstream task reads it: its row or -1.
    int add(const std::string& path);
    // A fresh setup model, cache and item model.
    void start_over();

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    std::shared_ptr<ZYD_FRAME_WND_CACHE> cache = std::make_shared<ZYD_FRAME_WND_CACHE>();
    NOTICES notices;

private:
    std::string m_folder;
    std::shared_ptr<ZYD_MODEL_INPUT_FILES> m_model;
};
} // namespace input_files
