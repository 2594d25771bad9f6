// Shared pieces of the Configuration Device tests: setups built through the setup assistant (as
// the GUI's own writes build them), the framework's message boxes for O and YN messages, a
// script that answers the modal dialogs a slot opens, and images made by the image tool.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui_test.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_file_assistant.h"
#include "zyd_frame_wnd_cache.h"

namespace config_device_test
{
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

class SETUP
{
public:
    PGM_COMMON_XML_ZYD_ZYD* root() const { return zyd.get(); }
    void set(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group, const PARAMS& params) const;
    void mode(PGMIO_CONFIG_SCHEME mode) const;
    // An output file of the type, named board, written into out/.
    void output(ZYD_FILE_TYPE type) const;
    void bitstream(const std::string& id, const std::vector<std::string>& paths) const;
    void raw_file(const std::string& id, const std::string& path, PGM_COMMON_XML_ENUM type, bool uds_puf = false) const;
    void device(const std::string& id, const std::string& type) const;
    void partition(const std::string& device, const std::string& id, const std::string& s_addr = "auto",
                   const std::string& e_addr = "auto", bool fixed_s_addr = false, bool fixed_e_addr = false,
                   bool reserved = false) const;
    void mbr(const std::string& device, const std::string& id, const std::string& type = "0x0C",
             const std::string& s_addr = "0x00100000", const std::string& e_addr = "0x001FFFFF") const;
    void mbr_partition(const std::string& device, const std::string& mbr, const std::string& id,
                       const std::string& s_addr = "auto", const std::string& e_addr = "auto") const;
    // An assignment of the partition to a bitstream (with a page) or a raw file.
    void assign_bitstream(const std::string& partition, const std::string& bitstream, unsigned page = 0) const;
    void assign_raw_file(const std::string& partition, const std::string& raw_file) const;
    // The setup as the XML text a save would write.
    std::string text() const;

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
};

// Shows O and YN messages in the framework's modal boxes, so MODAL_WATCHER answers them. The
// fixture removes the display again.
void show_messages_in_boxes();

// Answers the modal dialogs a slot opens, one step each, in order: a step waits for a dialog of
// its class, changes it, then presses OK (or Cancel). A dialog a step leaves open (a refused
// name) is met by the next step. Message boxes are MODAL_WATCHER's.
class DIALOG_SCRIPT
{
public:
    template <typename DIALOG>
    DIALOG_SCRIPT& then(std::function<void(DIALOG&)> change, bool accept = true)
    {
        m_steps.push_back({[change](QDialog& dialog) {
                               auto* typed = qobject_cast<DIALOG*>(&dialog);
                               if (typed != nullptr)
                                   change(*typed);
                               return typed != nullptr;
                           },
                           accept});
        return *this;
    }
    DIALOG_SCRIPT();
    // Every step was taken.
    bool done() const { return m_next == m_steps.size(); }

private:
    struct STEP
    {
        std::function<bool(QDialog&)> change;
        bool accept;
    };
    void look();

    std::vector<STEP> m_steps;
    std::size_t m_next = 0;
    QTimer m_timer;
};

// A dialog's widget by its object name (a failure when there is none).
template <typename WIDGET>
WIDGET* child(QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<WIDGET*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Makes the row whose Device text is the text current; false when there is none.
bool select_row(QTreeView& tree, const QString& text);

// The texts of a combo box's items.
QStringList items(const QComboBox* combo);

// Presses a dialog's OK button (what exec() would then return after).
void press_ok(QDialog& dialog);

// A fresh image of a fixture device made by the image tool, in folder; raw bitstreams by their
// extension (.rbf).
std::string image(const std::string& folder, const std::string& name, const std::string& device,
                  const std::vector<std::string>& more = {});
// A small file of any content.
std::string plain_file(const std::string& folder, const std::string& name, const std::string& content = "data");

// A programmer settings file of these lines for the test (PGM_COMMON_INI_FILE); removed by the
// returned object.
class INI_SETTINGS
{
public:
    INI_SETTINGS(const std::string& folder, const std::string& lines);
    ~INI_SETTINGS();
};
} // namespace config_device_test
