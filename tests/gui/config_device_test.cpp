/*
 * Helpers for GUI tests of the configuration device dialogs: they build a settings tree, generate
 * input files, and operate modal dialogs while a test is blocked inside them. The SETUP methods
 * turn typed arguments into string parameters and send them through one checked call, and text()
 * then serialises the resulting tree. DIALOG_SCRIPT polls from a timer and plays its steps in
 * order, one for each dialog it closes. Failures are reported through test expectations, so most
 * helpers carry on and still return a value.
 */
#include "config_device_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>
#include <fstream>

#include "mkimage_run.h"
#include "msg_export.h"
#include "pgm_common_xml.h"
#include "pgm_device.h"
#include "zyd_db.h"

namespace config_device_test
{
namespace
{
// Enum values travel as decimal text, so a value of 3 becomes "3".
std::string enum_text(std::uint32_t value)
{
    return std::to_string(value);
}

std::string flag(bool value)
{
    return value ? "1" : "0";
}

// Display hook for messages. It blocks in a nested event loop until the box is closed, so a test
// has to answer the box from a timer or similar callback.
int show_in_box(const MSG_O& message, void* /*parent*/)
{
    const bool question = message.kind() == MSG_KIND_YN;
    QMessageBox box(question ? QMessageBox::Question : QMessageBox::Information, QStringLiteral("Orvanta"),
                    QString::fromStdString(message.get_shown_text()),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    const int answer = box.exec();
    // A plain message returns 1 whatever closed it. For a question, anything other than Yes counts
    // as No.
    return !question ? 1 : answer == QMessageBox::Yes ? MSG_ANSWER_YES : MSG_ANSWER_NO;
}
} // namespace

// The other SETUP methods that change settings all end here. A rejected parameter set marks the
// test as failed but doesn't stop it, so later calls still run on the same tree.
void SETUP::set(PGM_COMMON_XML_ZYD_CMD_OPT_ENUM group, const PARAMS& params) const
{
    EXPECT_TRUE(ZYD_FILE_ASSISTANT::set(root(), group, params));
}

// The scheme is first mapped to its XML enum; output() does the same for the file type, whereas
// raw_file() expects a value that is already an XML enum.
void SETUP::mode(PGMIO_CONFIG_SCHEME mode) const
{
    set(ZYD_CMD_OPT_SETTINGS, {{ZYD_CMD_PARAM_SETTINGS_MODE, enum_text(ZYD_DB::get_xml_enum(mode))}});
}

void SETUP::output(ZYD_FILE_TYPE type) const
{
    set(ZYD_CMD_OPT_OUTPUT_FILE, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, enum_text(ZYD_DB::get_xml_enum(type))},
                                  {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, "board"},
                                  {ZYD_CMD_PARAM_OUTPUT_FILE_DIRECTORY, "out"}});
}

void SETUP::bitstream(const std::string& id, const std::vector<std::string>& paths) const
{
    // Each path is a separate call under the same id. With two paths the group is set twice, and
    // with an empty list nothing is set, not even the id.
    for (const std::string& path : paths)
        set(ZYD_CMD_OPT_BITSTREAM, {{ZYD_CMD_PARAM_BITSTREAM_ID, id}, {ZYD_CMD_PARAM_BITSTREAM_PATH, path}});
}

void SETUP::raw_file(const std::string& id, const std::string& path, PGM_COMMON_XML_ENUM type, bool uds_puf) const
{
    set(ZYD_CMD_OPT_RAW_FILE, {{ZYD_CMD_PARAM_RAW_FILE_ID, id},
                               {ZYD_CMD_PARAM_RAW_FILE_RAW_FILE, path},
                               {ZYD_CMD_PARAM_RAW_FILE_TYPE, enum_text(type)},
                               {ZYD_CMD_PARAM_RAW_FILE_UDS_PUF, flag(uds_puf)}});
}

void SETUP::device(const std::string& id, const std::string& type) const
{
    set(ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, id}, {ZYD_CMD_PARAM_FLASH_DEVICE_TYPE, type}});
}

void SETUP::partition(const std::string& device, const std::string& id, const std::string& s_addr,
                      const std::string& e_addr, bool fixed_s_addr, bool fixed_e_addr, bool reserved) const
{
    set(ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, device},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_ID, id},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_RESERVED, flag(reserved)},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_FIXED_S_ADDR, flag(fixed_s_addr)},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_FIXED_E_ADDR, flag(fixed_e_addr)},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_S_ADDR, s_addr},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_PARTITION_E_ADDR, e_addr}});
}

void SETUP::mbr(const std::string& device, const std::string& id, const std::string& type, const std::string& s_addr,
                const std::string& e_addr) const
{
    set(ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, device},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, id},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_TYPE, type},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_S_ADDR, s_addr},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_E_ADDR, e_addr}});
}

// Both the device and the mbr id are passed along with the partition's own id, to say which parent
// it belongs to.
void SETUP::mbr_partition(const std::string& device, const std::string& mbr, const std::string& id,
                          const std::string& s_addr, const std::string& e_addr) const
{
    set(ZYD_CMD_OPT_FLASH_DEVICE, {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, device},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_ID, mbr},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_ID, id},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_S_ADDR, s_addr},
                                   {ZYD_CMD_PARAM_FLASH_DEVICE_MBR_PARTITION_E_ADDR, e_addr}});
}

void SETUP::assign_bitstream(const std::string& partition, const std::string& bitstream, unsigned page) const
{
    set(ZYD_CMD_OPT_ASSIGNMENT, {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, partition},
                                 {ZYD_CMD_PARAM_ASSIGNMENT_PAGE, std::to_string(page)},
                                 {ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, bitstream}});
}

void SETUP::assign_raw_file(const std::string& partition, const std::string& raw_file) const
{
    set(ZYD_CMD_OPT_ASSIGNMENT,
        {{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, partition}, {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, raw_file}});
}

// Serialises the tree as it stands now, so call it after the setters whose effect should appear.
std::string SETUP::text() const
{
    std::string text;
    EXPECT_TRUE(PGM_COMMON_XML::write_xml_element(root(), text, "", false, false, false));
    return text;
}

void show_messages_in_boxes()
{
    msg_set_display_hook(&show_in_box);
}

DIALOG_SCRIPT::DIALOG_SCRIPT()
{
    // A zero interval fires whenever the event loop has no other events waiting. This includes the
    // nested loop of a modal dialog, which is how the script gets control while exec() blocks the
    // test.
    m_timer.setInterval(0);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_timer.start();
}

void DIALOG_SCRIPT::look()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Message boxes are dialogs too, so they are excluded explicitly; otherwise one would use up a
    // step meant for the dialog beneath it. Checking done() here also keeps the index below within
    // the list.
    if (dialog == nullptr || qobject_cast<QMessageBox*>(dialog) != nullptr || done())
        return;
    const STEP& step = m_steps[m_next];
    // When change returns false the step stays current and is tried again on the next tick, so it
    // may run several times before the dialog is ready.
    if (!step.change(*dialog))
        return;
    // Advance before closing the dialog, so that code run by the closing already sees this step as
    // finished.
    ++m_next;
    if (!step.accept)
    {
        dialog->reject();
        return;
    }
    press_ok(*dialog);
}

// Returns false when no row matches, which lets a step wait for a row to appear.
bool select_row(QTreeView& tree, const QString& text)
{
    // The search covers column 0 at every depth, starting from the first top-level row, and stops
    // at the first hit. If texts repeat, the earliest match is taken.
    const QModelIndexList found = tree.model()->match(tree.model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                      Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    tree.setCurrentIndex(found.front());
    return true;
}

QStringList items(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// A dialog without an OK button fails the test, and the assertion leaves only this function, not
// the calling test.
void press_ok(QDialog& dialog)
{
    auto* box = dialog.findChild<QDialogButtonBox*>();
    QPushButton* ok = box == nullptr ? nullptr : box->button(QDialogButtonBox::Ok);
    ASSERT_NE(ok, nullptr);
    if (ok->isEnabled())
        ok->click();
    else if (dialog.isModal())
        dialog.reject(); // an OK that cannot be pressed would leave the dialog open for good
}

// Runs the image generator and returns the output path even if the run failed; the failure shows
// up as a test expectation.
std::string image(const std::string& folder, const std::string& name, const std::string& device,
                  const std::vector<std::string>& more)
{
    const PGM_DEVICE* found = PGM_DEVICE_INDEX::lookup_device(device);
    // An unknown device is reported here, and the zeros used below avoid dereferencing the null
    // pointer.
    EXPECT_NE(found, nullptr) << device;
    const std::string path = folder + "/" + name;
    std::vector<std::string> args{"-o", path, "--device", device, "--device-number",
                                  std::to_string(found == nullptr ? 0u : std::uint32_t(found->get_device_enum())),
                                  "--family", std::to_string(found == nullptr ? 0u : std::uint32_t(found->get_family())),
                                  "--payload-size", "4096"};
    // The length check keeps the subtraction from wrapping and requires a stem: "a.rbf" has 5
    // characters and is compared from position 1, while ".rbf" alone doesn't qualify. The
    // comparison is case-sensitive.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".rbf") == 0)
        args.insert(args.begin(), {"--kind", "raw"});
    args.insert(args.end(), more.begin(), more.end());
    EXPECT_EQ(run_mkimage(args), 0) << name;
    return path;
}

std::string plain_file(const std::string& folder, const std::string& name, const std::string& content)
{
    const std::string path = folder + "/" + name;
    // The temporary stream is destroyed at the end of this statement, so the content is flushed
    // and closed before the path is returned. Binary mode keeps line endings unchanged, and the
    // folder must already exist.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Points the environment variable at a freshly written file, replacing any earlier value. Create
// this object before the code that reads the setting runs.
INI_SETTINGS::INI_SETTINGS(const std::string& folder, const std::string& lines)
{
    const std::string path = plain_file(folder, "pgm_common.ini", lines);
    ::setenv("PGM_COMMON_INI_FILE", path.c_str(), 1);
}

// Removes the variable instead of restoring a previous value, so the lifetimes of two such objects
// must not overlap. The file itself stays in the folder.
INI_SETTINGS::~INI_SETTINGS()
{
    ::unsetenv("PGM_COMMON_INI_FILE");
}
} // namespace config_device_test
