// The output-type model: which types the tree offers and in what order, what a check change
// writes, the enabled states, how a refresh mirrors and prunes the setup model, and file names.
#include "gui_test.h"

#include <QSignalSpy>

#include <memory>

#include "output_tree.h"
#include "zyd_model_output_files.h"

namespace
{
using output_tree::add_output_file;
using output_tree::is_checked;
using output_tree::is_enabled;
using output_tree::output_files;
using output_tree::set_checked;
using output_tree::shape;

class OutputFilesModel : public GuiTest
{
protected:
    // A fresh tree for the cache's mode, family and mask over the setup model.
    ZYD_MODEL_OUTPUT_FILES& refreshed(PGMIO_CONFIG_SCHEME mode)
    {
        cache->m_config_mode = mode;
        model = std::make_unique<ZYD_MODEL_OUTPUT_FILES>(zyd, cache, nullptr);
        model->refresh();
        return *model;
    }
    std::string files() { return output_files(*zyd); }

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd = std::make_shared<PGM_COMMON_XML_ZYD_ZYD>();
    std::shared_ptr<ZYD_FRAME_WND_CACHE> cache = std::make_shared<ZYD_FRAME_WND_CACHE>();
    std::unique_ptr<ZYD_MODEL_OUTPUT_FILES> model;
};

// Top-level rows sort by description (2, 4, 5, 0, 14, 15, 19, 8, 3 of all types); a secondary type
// shows under each type that lists it; a type not offered takes its subtree along.
TEST_F(OutputFilesModel, OfferedTypesInDescriptionOrder)
{
    const struct
    {
        PGMIO_CONFIG_SCHEME mode;
        DEV_FAMILY_ENUM family;
        std::uint64_t mask;
        const char* shape;
    } cases[] = {
        {PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_GENERIC, 0,
         "4(20 27 21) 5(20 21) 14(17(20 21) 18(20 21)) 15(17(20 21) 18(20 21) 26) 19 8"},
        {PGMIO_CONFIG_SCHEME_KWST_X8, DEV_FAMILY_GENERIC, 0, "2 5(20) 0 14(16) 15(16) 19 3"},
        {PGMIO_CONFIG_SCHEME_PS_1BIT, DEV_FAMILY_GENERIC, 0, "2 5(20) 0 19 3"},
        // The HPS core type excludes family 15; the mask keeps types 4 and 8 only.
        {PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_SELVANE10GX, 0, "4(20 27 21) 5(20 21) 14(17(20 21) 18(20 21)) 8"},
        {PGMIO_CONFIG_SCHEME_AS_X4, DEV_FAMILY_GENERIC, (1u << 4) | (1u << 8), "4 8"},
        {PGMIO_CONFIG_SCHEME_ILLEGAL, DEV_FAMILY_GENERIC, 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mode) + " family " + std::to_string(c.family));
        cache->m_family = c.family;
        cache->m_output_type_mask = c.mask;
        EXPECT_EQ(shape(refreshed(c.mode)), c.shape);
    }
}

// Checking the JTAG indirect file writes it with the cache's directory and name, and its
// default-checked memory map; unchecking removes it and unchecks every row below.
TEST_F(OutputFilesModel, CheckingWritesTheOutputFileAndItsDefaultSecondary)
{
    cache->m_output_directory = "out";
    ZYD_MODEL_OUTPUT_FILES& tree = refreshed(PGMIO_CONFIG_SCHEME_AS_X4);
    QSignalSpy checked(&tree, SIGNAL(check_state_changed(const QModelIndex&)));
    QSignalSpy changed(&tree, SIGNAL(dataChanged(const QModelIndex&, const QModelIndex&, const QVector<int>&)));
    ASSERT_TRUE(set_checked(tree, {ZYD_JIC_FILE_TYPE}, true));
    EXPECT_EQ(files(), "427:output_file@out[437:output_file_jic]");
    EXPECT_TRUE(is_checked(tree, {ZYD_JIC_FILE_TYPE, ZYD_MAP_FILE_TYPE}));
    EXPECT_FALSE(is_checked(tree, {ZYD_JIC_FILE_TYPE, ZYD_HELPER_RBF_FILE_TYPE}));
    EXPECT_FALSE(is_checked(tree, {ZYD_JIC_FILE_TYPE, ZYD_SEC_RPD_FILE_TYPE}));
    EXPECT_EQ(checked.count(), 1);
    EXPECT_EQ(changed.count(), 1);

    ASSERT_TRUE(set_checked(tree, {ZYD_JIC_FILE_TYPE, ZYD_SEC_RPD_FILE_TYPE}, true));
    EXPECT_EQ(files(), "427:output_file@out[437:output_file_jic 438:output_file_jic]");
    ASSERT_TRUE(set_checked(tree, {ZYD_JIC_FILE_TYPE}, false));
    EXPECT_EQ(files(), "");
    for (ZYD_FILE_TYPE child : {ZYD_MAP_FILE_TYPE, ZYD_HELPER_RBF_FILE_TYPE, ZYD_SEC_RPD_FILE_TYPE})
        EXPECT_FALSE(is_checked(tree, {ZYD_JIC_FILE_TYPE, child})) << child;

    // Only the check-state role of column 0 changes a row.
    EXPECT_FALSE(tree.setData(output_tree::row(tree, {ZYD_POF_FILE_TYPE}), Qt::Checked, Qt::DisplayRole));
    EXPECT_FALSE(tree.setData(tree.index(1, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(files(), "");
}

// A new output file is linked to the bitstreams (category 0) or the flash devices (1, 13, 14).
TEST_F(OutputFilesModel, NewOutputFilesLinkToTheirInputs)
{
    ASSERT_TRUE(ZYD_FILE_ASSISTANT::set(zyd.get(), ZYD_CMD_OPT_BITSTREAM, {{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_1"}}));
    ASSERT_TRUE(ZYD_FILE_ASSISTANT::set(zyd.get(), ZYD_CMD_OPT_FLASH_DEVICE,
                                        {{ZYD_CMD_PARAM_FLASH_DEVICE_ID, "Flash_Device_1"},
                                         {ZYD_CMD_PARAM_FLASH_DEVICE_TYPE, "CFGQ128"}}));
    ZYD_MODEL_OUTPUT_FILES& kwst = refreshed(PGMIO_CONFIG_SCHEME_KWST_X8);
    ASSERT_TRUE(set_checked(kwst, {ZYD_RBF_FILE_TYPE}, true));
    ASSERT_TRUE(set_checked(kwst, {ZYD_HEX_FILE_TYPE}, true));
    const auto output_files = ZYD_FILE_ASSISTANT::get_output_file_elements(zyd.get());
    ASSERT_EQ(output_files.size(), 2u);
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* file : output_files)
    {
        EXPECT_NE(ZYD_FILE_ASSISTANT::get_bitstream_id_element(file, "Bitstream_1"), nullptr);
        EXPECT_NE(ZYD_FILE_ASSISTANT::get_flash_device_id_element(file, "Flash_Device_1"), nullptr);
    }
    ZYD_MODEL_OUTPUT_FILES& as = refreshed(PGMIO_CONFIG_SCHEME_AS_X4);
    ASSERT_TRUE(set_checked(as, {ZYD_JIC_FILE_TYPE}, true));
    PGM_COMMON_XML_ZYD_OUTPUT_FILE* jic = ZYD_FILE_ASSISTANT::get_output_file_element(zyd.get(), ZYD_JIC_FILE_TYPE);
    ASSERT_NE(jic, nullptr);
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_bitstream_id_element(jic, "Bitstream_1"), nullptr);
    EXPECT_NE(ZYD_FILE_ASSISTANT::get_flash_device_id_element(jic, "Flash_Device_1"), nullptr);
}

// A type can change only while it shares a category with every checked top-level type; rows
// below an unchecked row are disabled.
TEST_F(OutputFilesModel, EnabledStatesFollowTheSharedCategories)
{
    ZYD_MODEL_OUTPUT_FILES& as = refreshed(PGMIO_CONFIG_SCHEME_AS_X4);
    EXPECT_FALSE(is_enabled(as, {ZYD_JIC_FILE_TYPE, ZYD_MAP_FILE_TYPE}));
    ASSERT_TRUE(set_checked(as, {ZYD_JIC_FILE_TYPE}, true));
    for (ZYD_FILE_TYPE other : {ZYD_POF_FILE_TYPE, ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_RPD_FILE_TYPE})
        EXPECT_FALSE(is_enabled(as, {other})) << other;
    EXPECT_TRUE(is_enabled(as, {ZYD_JIC_FILE_TYPE}));
    EXPECT_TRUE(is_enabled(as, {ZYD_JIC_FILE_TYPE, ZYD_SEC_RPD_FILE_TYPE}));
    const QModelIndex jic = output_tree::row(as, {ZYD_JIC_FILE_TYPE});
    const QModelIndex pof = output_tree::row(as, {ZYD_POF_FILE_TYPE});
    EXPECT_EQ(int(as.flags(jic)), 49);
    EXPECT_EQ(int(as.flags(jic.siblingAtColumn(1))), 33);
    EXPECT_EQ(int(as.flags(pof)), 17);
    EXPECT_EQ(int(as.flags(pof.siblingAtColumn(1))), 1);
    ASSERT_TRUE(set_checked(as, {ZYD_JIC_FILE_TYPE}, false));

    // Under a checked virtual type the periphery types follow the same rule among themselves.
    ASSERT_TRUE(set_checked(as, {ZYD_CVP_CORE_RBF_FILE_TYPE}, true));
    ASSERT_TRUE(set_checked(as, {ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE}, true));
    EXPECT_FALSE(is_enabled(as, {ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_PERIPH_POF_FILE_TYPE}));
    EXPECT_TRUE(is_enabled(as, {ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE, ZYD_MAP_FILE_TYPE}));
    EXPECT_EQ(files(), "434:output_file@.+cvp[437:output_file_jic]");

    // Category 11 is common to the raw binary and the CvP core types, not to the HPS core.
    ZYD_MODEL_OUTPUT_FILES& kwst = refreshed(PGMIO_CONFIG_SCHEME_KWST_X8);
    ASSERT_TRUE(set_checked(kwst, {ZYD_RBF_FILE_TYPE}, true));
    ASSERT_TRUE(set_checked(kwst, {ZYD_CVP_CORE_RBF_FILE_TYPE}, true));
    EXPECT_TRUE(is_enabled(kwst, {ZYD_HEX_FILE_TYPE}));
    EXPECT_TRUE(is_enabled(kwst, {ZYD_TTF_FILE_TYPE}));
    EXPECT_FALSE(is_enabled(kwst, {ZYD_HPS_CORE_RBF_FILE_TYPE}));
}

// A refresh checks what the setup model holds and the tree offers, gives every output file the
// cache's directory and name, adds default-checked secondary files, and removes the rest.
TEST_F(OutputFilesModel, RefreshMirrorsAndPrunesTheSetupModel)
{
    cache->m_output_directory = "dir";
    cache->m_output_base_name = "base";
    add_output_file(*zyd, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "427"}, {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, "old"},
                           {ZYD_CMD_PARAM_OUTPUT_FILE_DIRECTORY, "elsewhere"},
                           {ZYD_CMD_PARAM_OUTPUT_FILE_SECONDARY_FILE_TYPE, "444"}});
    add_output_file(*zyd, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "428"}, {ZYD_CMD_PARAM_OUTPUT_FILE_NAME, "pof"}});
    add_output_file(*zyd, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "434"}, {ZYD_CMD_PARAM_OUTPUT_FILE_CVP, "1"},
                           {ZYD_CMD_PARAM_OUTPUT_FILE_HPS, "1"}});
    add_output_file(*zyd, {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, "425"}});

    // Active Serial offers no raw binary file and no helper file under the JTAG indirect file.
    ZYD_MODEL_OUTPUT_FILES& as = refreshed(PGMIO_CONFIG_SCHEME_AS);
    EXPECT_EQ(files(), "427:base@dir[437:base_jic] 428:base@dir[437:base_pof] 434:base@dir+cvp+hps[437:base_jic]");
    // Files of two types that share no category are both shown checked, and both disabled.
    EXPECT_TRUE(is_checked(as, {ZYD_JIC_FILE_TYPE}));
    EXPECT_TRUE(is_checked(as, {ZYD_POF_FILE_TYPE}));
    EXPECT_FALSE(is_enabled(as, {ZYD_JIC_FILE_TYPE}));
    EXPECT_FALSE(is_enabled(as, {ZYD_POF_FILE_TYPE}));
    // Both flags set: under the CvP core, whose row is checked too.
    EXPECT_TRUE(is_checked(as, {ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE}));
    EXPECT_FALSE(is_checked(as, {ZYD_HPS_CORE_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE}));

    // Mode 25 offers nothing: the tree is empty and the setup model loses every output file.
    EXPECT_EQ(shape(refreshed(PGMIO_CONFIG_SCHEME_ILLEGAL)), "");
    EXPECT_EQ(files(), "");
}

TEST_F(OutputFilesModel, PeripheryFilesRecordTheirCore)
{
    ZYD_MODEL_OUTPUT_FILES& as = refreshed(PGMIO_CONFIG_SCHEME_AS);
    ASSERT_TRUE(set_checked(as, {ZYD_HPS_CORE_RBF_FILE_TYPE}, true));
    ASSERT_TRUE(set_checked(as, {ZYD_HPS_CORE_RBF_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE}, true));
    EXPECT_EQ(files(), "436:output_file@.+hps");
    ZYD_MODEL_OUTPUT_FILES& kwst = refreshed(PGMIO_CONFIG_SCHEME_KWST_X8);
    EXPECT_EQ(files(), "") << "no periphery raw programming data file in a KWST mode";
    ASSERT_TRUE(set_checked(kwst, {ZYD_CVP_CORE_RBF_FILE_TYPE}, true));
    ASSERT_TRUE(set_checked(kwst, {ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_PERIPH_RBF_FILE_TYPE}, true));
    EXPECT_EQ(files(), "433:output_file@.+cvp");
}

TEST_F(OutputFilesModel, FileNamesAndSuffixes)
{
    ZYD_MODEL_OUTPUT_FILES& as = refreshed(PGMIO_CONFIG_SCHEME_AS_X4);
    const auto shown = [&as](const std::vector<ZYD_FILE_TYPE>& branch) {
        return output_tree::row(as, branch).siblingAtColumn(1).data().toString().toStdString();
    };
    const struct
    {
        std::vector<ZYD_FILE_TYPE> branch;
        const char* shown;
    } rows[] = {
        {{ZYD_JIC_FILE_TYPE}, "output_file.jic"},
        {{ZYD_JIC_FILE_TYPE, ZYD_MAP_FILE_TYPE}, "output_file_jic.map"},
        {{ZYD_CVP_CORE_RBF_FILE_TYPE}, "output_file.core.rbf"},
        {{ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE}, "output_file.periph.jic"},
        {{ZYD_HPS_CORE_RBF_FILE_TYPE, ZYD_PERIPH_RPD_FILE_TYPE}, "output_file.hps.rpd"},
        {{ZYD_CVP_CORE_RBF_FILE_TYPE, ZYD_PERIPH_JIC_FILE_TYPE, ZYD_MAP_FILE_TYPE}, "output_file_jic.map"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(shown(r.branch), r.shown);

    // An empty base name is stored and shown as it is.
    ASSERT_TRUE(set_checked(as, {ZYD_JIC_FILE_TYPE}, true));
    as.update_file_name("");
    EXPECT_EQ(files(), "427:@.[437:_jic]");
    EXPECT_EQ(shown({ZYD_JIC_FILE_TYPE}), ".jic");
    as.update_file_name("caf\u00e9");
    EXPECT_EQ(files(), "427:caf\u00e9@.[437:caf\u00e9_jic]");
    EXPECT_EQ(cache->m_output_base_name, "caf\u00e9");

    EXPECT_EQ(as.headerData(0, Qt::Horizontal), "Description");
    EXPECT_EQ(as.headerData(1, Qt::Horizontal), "File Name");
    EXPECT_FALSE(as.headerData(0, Qt::Vertical).isValid());
}
} // namespace
