// The input-file properties dialog on the real setup database: which rows each family, input
// kind and output set shows, the dependency and exclusion web, the disclaimer's gate on OK, the
// key rows, and a sweep over every supported family with no internal error.
#include "input_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "bfcq_native_file_dlg.h"
#include "gen_util.h"
#include "pgm_common_ini.h"
#include "pgm_device.h"
#include "zyd_db_util.h"
#include "zyd_dlg_sof_properties.h"
#include "zyd_file_edit.h"
#include "zyd_key_entry_edit.h"
#include "zyd_property_browser.h"

namespace
{
using namespace input_files;
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

class SofProperties : public InputFilesTest
{
protected:
    // The dialog for an image of the family's first device, or for a raw file (no family).
    static std::unique_ptr<ZYD_DLG_SOF_PROPERTIES> dialog(DEV_FAMILY_ENUM family, FIO_FILE_TYPE type,
                                                          std::vector<ZYD_FILE_TYPE> outputs = {})
    {
        const PGM_DEVICE* device =
            family == DEV_FAMILY_INVALID ? nullptr : PGM_DEVICE_INDEX::get_first_device_of_family(family);
        return std::make_unique<ZYD_DLG_SOF_PROPERTIES>(device, type, std::move(outputs));
    }
    static ZYD_PROPERTY_BROWSER& grid(ZYD_DLG_SOF_PROPERTIES& dialog)
    {
        return *dialog.findChild<ZYD_PROPERTY_BROWSER*>("m_properties");
    }
    static bool enabled(ZYD_DLG_SOF_PROPERTIES& dialog, std::uint32_t id) { return grid(dialog).get_widget(id)->isEnabled(); }
    // The enabled state of each row, "1" or "0", in the order given.
    static std::string states(ZYD_DLG_SOF_PROPERTIES& dialog, std::initializer_list<std::uint32_t> ids)
    {
        std::string text;
        for (std::uint32_t id : ids)
            text += enabled(dialog, id) ? "1" : "0";
        return text;
    }
    static void choose(ZYD_DLG_SOF_PROPERTIES& dialog, std::uint32_t id, int index)
    {
        qobject_cast<QComboBox*>(grid(dialog).get_widget(id))->setCurrentIndex(index);
    }
    static std::string ids(const std::vector<std::uint32_t>& list)
    {
        std::string text;
        for (std::uint32_t id : list)
            text += (text.empty() ? "" : " ") + std::to_string(id);
        return text;
    }
    static QPushButton* ok(ZYD_DLG_SOF_PROPERTIES& dialog)
    {
        return dialog.findChild<QDialogButtonBox*>("m_button_box")->button(QDialogButtonBox::Ok);
    }
};

// Rows follow the database's enabled flag, family lists, input kinds and output types.
TEST_F(SofProperties, ShownRowsFollowFamilyAndInputKind)
{
    const struct
    {
        const char* name;
        DEV_FAMILY_ENUM family;
        FIO_FILE_TYPE type;
        const char* shown;
        bool security;
    } cases[] = {
        {"raw hex", DEV_FAMILY_INVALID, FIO_HEX_FILE, "3", false},
        {"raw puf", DEV_FAMILY_INVALID, FIO_PUF_FILE, "6", false},
        {"qalkren sof", DEV_FAMILY_QALKREN, FIO_SOF_FILE, "121 134 142 150 154 156 160", false},
        {"selvane sof", DEV_FAMILY_SELVANE10GX, FIO_SOF_FILE,
         "122 123 125 129 130 131 132 136 138 139 140 145 146 147 148 152 157 158", true},
        {"selvane pmsf", DEV_FAMILY_SELVANE10GX, FIO_PMSF_FILE,
         "122 123 125 128 129 130 131 132 136 138 139 140 145 146 147 148 152 157 158", true},
        {"zenth sof", DEV_FAMILY_ZENTHV, FIO_SOF_FILE, "122 125 129 138 139 158", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto properties = dialog(c.family, c.type);
        EXPECT_EQ(ids(properties->get_property_ids()), c.shown);
        if (c.family != DEV_FAMILY_INVALID)
        {
            EXPECT_EQ(grid(*properties).is_property_group_hidden("Security settings"), !c.security);
        }
        EXPECT_EQ(properties->findChild<QCheckBox*>("m_legal_checkbox") != nullptr, c.security);
        EXPECT_EQ(ok(*properties)->isEnabled(), !c.security);
    }
    // A raw file's dialog has the general settings alone, and is still wide enough for its title
    // beside a title bar's icon and buttons.
    auto raw_file = dialog(DEV_FAMILY_INVALID, FIO_HEX_FILE);
    EXPECT_EQ(grid(*raw_file).get_ids(true).size(), 6u);
    raw_file->show();
    EXPECT_GE(raw_file->width(), raw_file->fontMetrics().horizontalAdvance(raw_file->windowTitle()) + 100);
}

// A row that lists output types stays only when it supports every output type of the setup.
TEST_F(SofProperties, RowsWithOutputTypesNeedEveryOutputType)
{
    const auto shows_rsu = [](std::vector<ZYD_FILE_TYPE> outputs) {
        const auto shown = dialog(DEV_FAMILY_QALKREN, FIO_SOF_FILE, std::move(outputs))->get_property_ids();
        return std::count(shown.begin(), shown.end(), ZYD_CMD_PARAM_BITSTREAM_PATH_RSU_UPGRADE) == 1;
    };
    EXPECT_TRUE(shows_rsu({}));
    EXPECT_TRUE(shows_rsu({ZYD_RPD_FILE_TYPE}));
    EXPECT_FALSE(shows_rsu({ZYD_RPD_FILE_TYPE, ZYD_JIC_FILE_TYPE}));
}

// The hidden setting is asked for by number with both flags off; no row of the database lists
// hidden families, so it reveals nothing.
TEST_F(SofProperties, HiddenSettingFourIsReadForRowsOfOtherFamilies)
{
    const std::string settings = file("pgm_common.ini");
    make_file(settings, "encrypted_boolean.4 = on\n");
    setenv("PGM_COMMON_INI_FILE", settings.c_str(), 1);
    PGM_COMMON_INI_CALL_LOG::clear();
    const auto shown = dialog(DEV_FAMILY_QALKREN, FIO_SOF_FILE)->get_property_ids();
    unsetenv("PGM_COMMON_INI_FILE");
    EXPECT_EQ(ids(shown), "121 134 142 150 154 156 160");
    const auto calls = PGM_COMMON_INI_CALL_LOG::calls();
    ASSERT_FALSE(calls.empty());
    for (const PGM_COMMON_INI_CALL& call : calls)
    {
        EXPECT_EQ(call.kind, PGM_COMMON_INI_TYPE_ENCRYPTED_BOOLEAN);
        EXPECT_EQ(call.key, 4u);
        EXPECT_FALSE(call.default_value);
        EXPECT_FALSE(call.flag1);
        EXPECT_TRUE(call.answer);
    }
}

TEST_F(SofProperties, TheDisclaimerGatesOk)
{
    auto properties = dialog(DEV_FAMILY_SELVANE10GX, FIO_SOF_FILE);
    auto* legal = properties->findChild<QTextEdit*>("m_legal_text");
    ASSERT_NE(legal, nullptr);
    EXPECT_EQ(legal->toPlainText().toStdString(), gen_get_bitstream_encryption_legal_text());
    EXPECT_EQ(legal->size(), QSize(560, 60));
    auto* acknowledge = properties->findChild<QCheckBox*>("m_legal_checkbox");
    EXPECT_FALSE(ok(*properties)->isEnabled());
    acknowledge->click();
    EXPECT_TRUE(ok(*properties)->isEnabled());
    acknowledge->click();
    EXPECT_FALSE(ok(*properties)->isEnabled());
    choose(*properties, ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, 1);
    EXPECT_FALSE(ok(*properties)->isEnabled()) << "encryption on or off, the box decides";
}

// Signing "On" enables the PEM file and finalize rows, finalize "On" the VEK file; signing "Off"
// disables all three, the VEK file through finalize.
TEST_F(SofProperties, SigningRowsDependOnTheSigningTool)
{
    auto properties = dialog(DEV_FAMILY_QALKREN, FIO_SOF_FILE);
    const auto web = [&] {
        return states(*properties, {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE,
                                    ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION, ZYD_CMD_PARAM_BITSTREAM_PATH_VEK_FILE});
    };
    EXPECT_EQ(web(), "000");
    EXPECT_FALSE(grid(*properties).get_property(ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE).label->isEnabled());
    choose(*properties, ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING, 1);
    EXPECT_EQ(web(), "110");
    choose(*properties, ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION, 1);
    EXPECT_EQ(web(), "111");
    choose(*properties, ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING, 0);
    EXPECT_EQ(web(), "000");
}

// Encryption "On" enables its key and security rows and disables enhanced compression, which
// excludes it; "Off" reverses both; enhanced compression "On" disables encryption.
TEST_F(SofProperties, EncryptionAndEnhancedCompressionExcludeEachOther)
{
    auto properties = dialog(DEV_FAMILY_SELVANE10GX, FIO_PMSF_FILE);
    const auto web = [&] {
        return states(*properties,
                      {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1, ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1,
                       ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_SECURE, ZYD_CMD_PARAM_BITSTREAM_PATH_EKP_FILE,
                       ZYD_CMD_PARAM_BITSTREAM_PATH_ENHANCED_COMPRESSION, ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION});
    };
    EXPECT_EQ(web(), "000011");
    choose(*properties, ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, 1);
    EXPECT_EQ(web(), "111101");
    choose(*properties, ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, 0);
    EXPECT_EQ(web(), "000011");
    choose(*properties, ZYD_CMD_PARAM_BITSTREAM_PATH_ENHANCED_COMPRESSION, 1);
    EXPECT_EQ(web(), "000010");
    // The second pass after filling settles the same states from the values alone.
    properties->check_dependent_properties();
    EXPECT_EQ(web(), "000010");
}

// Stored keys and key files are never shown, the identity pairs pass, and a parameter without a
// row is a broken invariant of the caller.
TEST_F(SofProperties, SettingValuesSkipsTheKeyRows)
{
    auto properties = dialog(DEV_FAMILY_SELVANE10GX, FIO_SOF_FILE);
    properties->set_property_values({{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_1"},
                                     {ZYD_CMD_PARAM_BITSTREAM_PATH, "/in/top.sof"},
                                     {ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION, "1"},
                                     {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1, "key_a"},
                                     {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1, "/keys/board.key"},
                                     {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY2, "key_b"},
                                     {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE2, "/keys/other.key"},
                                     {ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG, "118"}});
    EXPECT_TRUE(take_internal_errors().empty());
    const PARAMS values = properties->get_property_values();
    const auto value = [&](PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM id) {
        return std::find_if(values.begin(), values.end(), [&](const auto& pair) { return pair.first == id; })->second;
    };
    EXPECT_EQ(value(ZYD_CMD_PARAM_BITSTREAM_PATH_ENCRYPTION), "1");
    EXPECT_EQ(value(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1), "");
    EXPECT_EQ(value(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1), "");
    EXPECT_EQ(value(ZYD_CMD_PARAM_BITSTREAM_PATH_SECURITY_OPT_NO_JTAG), "118");
    EXPECT_TRUE(enabled(*properties, ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1)) << "filling encryption on enabled its rows";

    properties->set_property_values({{ZYD_CMD_PARAM_ASSIGNMENT_PAGE, "1"}});
    const auto errors = take_internal_errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "pgm/zyd/zyd_dlg_sof_properties");
}

// A key file chosen with the row's browse button loads the selector; the values then name the
// chosen key and its file, in that order, never the key's digits. Typing a path loads nothing.
TEST_F(SofProperties, ABrowsedKeyFileLoadsTheKeySelector)
{
    const std::string keys = file("board.key");
    make_file(keys, "key_a 00112233445566778899AABBCCDDEEFF\nkey_b FFEEDDCCBBAA99887766554433221100\n");
    auto properties = dialog(DEV_FAMILY_SELVANE10GX, FIO_SOF_FILE);
    auto* key_file = qobject_cast<ZYD_FILE_EDIT*>(grid(*properties).get_widget(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1));
    auto* selector = qobject_cast<ZYD_KEY_ENTRY_EDIT*>(grid(*properties).get_widget(ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1));
    ASSERT_NE(key_file, nullptr);
    ASSERT_NE(selector, nullptr);

    key_file->path_edit()->setText(QString::fromStdString(keys));
    EXPECT_EQ(selector->get_key(), "");

    BFCQ_NATIVE_FILE_DLG::set_test_responder([&](const BFCQ_NATIVE_FILE_DLG&) {
        return BFCQ_FILE_DLG_ANSWER{true, {QString::fromStdString(keys)}, {}};
    });
    key_file->browse();
    EXPECT_EQ(selector->get_key(), "key_a");
    selector->findChild<QComboBox*>("m_key_combo")->setCurrentIndex(1);
    PARAMS key_pairs;
    for (const auto& pair : properties->get_property_values())
        if (pair.first == ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1 || pair.first == ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1)
            key_pairs.push_back(pair);
    EXPECT_EQ(key_pairs, (PARAMS{{ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1, "key_b"}, {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1, keys}}));
}

// Every supported family with a device, every input kind and a few output sets: building, filling
// from a stored image, the second pass and every choice of every combo report no internal error.
TEST_F(SofProperties, EveryFamilyInputKindAndOutputSetWorks)
{
    std::set<DEV_FAMILY_ENUM> families{DEV_FAMILY_INVALID};
    for (const PGM_DEVICE* device : PGM_DEVICE_INDEX::get_device_list())
        if (ZYD_DB_UTIL::is_supported_family(device->get_family()))
            families.insert(device->get_family());
    const std::vector<std::vector<ZYD_FILE_TYPE>> output_sets{
        {}, {ZYD_RPD_FILE_TYPE}, {ZYD_JIC_FILE_TYPE, ZYD_POF_FILE_TYPE}, {ZYD_RBF_FILE_TYPE, ZYD_SOF_FILE_TYPE}};
    add_bitstream(*zyd, "Bitstream_1", "/in/top.sof");
    image_of(*zyd, "Bitstream_1")->attribute.signing = PGM_COMMON_XML_ENUM_ON;
    image_of(*zyd, "Bitstream_1")->attribute.encryption = true;
    std::size_t dialogs = 0;
    for (DEV_FAMILY_ENUM family : families)
        for (FIO_FILE_TYPE type : {FIO_SOF_FILE, FIO_PMSF_FILE, FIO_POF_FILE, FIO_HEX_FILE, FIO_RBF_FILE, FIO_PUF_FILE})
            for (const auto& outputs : output_sets)
            {
                SCOPED_TRACE(std::to_string(family) + " " + std::to_string(type));
                auto properties = dialog(family, type, outputs);
                PARAMS request{{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_1"}, {ZYD_CMD_PARAM_BITSTREAM_PATH, "/in/top.sof"}};
                for (std::uint32_t id : properties->get_property_ids())
                    if (id != ZYD_CMD_PARAM_RAW_FILE_BITSWAP && id != ZYD_CMD_PARAM_RAW_FILE_UDS_PUF)
                        request.push_back({static_cast<PGM_COMMON_XML_ZYD_CMD_PARAM_ENUM>(id), ""});
                properties->set_property_values(ZYD_FILE_ASSISTANT::get(zyd.get(), ZYD_CMD_OPT_BITSTREAM, request));
                properties->check_dependent_properties();
                for (const auto& row : grid(*properties).get_properties(false))
                    if (auto* combo = qobject_cast<QComboBox*>(row.widget))
                        for (int index = combo->count() - 1; index >= 0; --index)
                            combo->setCurrentIndex(index);
                properties->get_property_values();
                ++dialogs;
            }
    EXPECT_GT(families.size(), 8u);
    EXPECT_EQ(dialogs, families.size() * 6 * output_sets.size());
}
} // namespace
