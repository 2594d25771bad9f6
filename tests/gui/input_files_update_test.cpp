// Changing and removing inputs: signing settings shared between the images of a shared-signing
// device, the dialog's lists written back, and removals with what points at the removed input.
#include "input_files.h"

#include <QSignalSpy>

#include "zyd_model_input_files.h"

namespace
{
using namespace input_files;
using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

// Id under which the message for a new image taking over a signed image's settings is posted;
// posted() returns the texts of one id, so the tests can tell inheriting on add from spreading on
// edit.
constexpr std::uint32_t AUTO_INHERIT = 20233;
constexpr std::uint32_t AUTO_POPULATE = 20232;

// The tests drive the model directly, with no tab or dialog, and read the results from the setup
// elements, the cache and the signals.
class InputFilesUpdate : public InputFilesTest
{
protected:
    // A fatal assertion needs a void function and ends only this helper, so after a failed add the
    // calling test still runs on.
    void added(const std::string& path) { ASSERT_NE(add(path), -1) << path; }
    static PARAMS signing(const std::string& pem)
    {
        // The first five entries are the ones signing_of() reads back. Compression is set along
        // with them as a control: it must stay on the edited image and not reach the others.
        return {{ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING, "160"},
                {ZYD_CMD_PARAM_BITSTREAM_PATH_SIGNING_PEM_FILE, pem},
                {ZYD_CMD_PARAM_BITSTREAM_PATH_FINALIZE_ENCRYPTION, "1"},
                {ZYD_CMD_PARAM_BITSTREAM_PATH_VEK_FILE, "/keys/a.vek"},
                {ZYD_CMD_PARAM_BITSTREAM_PATH_FW_SOURCE, "/fw/cosigned.zip"},
                {ZYD_CMD_PARAM_BITSTREAM_PATH_COMPRESSION, "1"}};
    }
    static std::string signing_of(const PGM_COMMON_XML_ZYD_PATH* image)
    {
        const auto& a = image->attribute;
        // An empty path still leaves its separators, so an image without any of the three paths
        // reads as its signing value, two spaces, the finalize flag and two spaces.
        return std::to_string(a.signing) + " " + a.signing_pem_file + " " + std::to_string(a.finalize_encryption) + " " +
               a.vek_file + " " + a.fw_source;
    }
    void assign(const std::string& partition, const PARAMS& references)
    {
        // The partition comes first and the references follow in the given order; the same
        // parameter may occur more than once, as when one partition takes several raw files.
        PARAMS list{{ZYD_CMD_PARAM_ASSIGNMENT_PARTITION_ID, partition}};
        list.insert(list.end(), references.begin(), references.end());
        set(*zyd, ZYD_CMD_OPT_ASSIGNMENT, list);
    }
};

// A new image inherits the signing settings of the first signed image; editing one image's
// settings spreads those five to every other image, each with its message; other settings stay.
TEST_F(InputFilesUpdate, SharedSigningFamiliesShareTheSigningSettings)
{
    const std::string a = image("a.sof", DEV_FAMILY_QALKREN), b = image("b.sof", DEV_FAMILY_QALKREN);
    added(a);
    // Edited while it is the only image, so there is nothing to spread to; this makes it the
    // signed image that the next one inherits from.
    model().update_bitstream_properties("Bitstream_1", a, signing("/keys/one.pem"));
    EXPECT_TRUE(posted(AUTO_POPULATE).empty()) << "no other image yet";

    // Created after the first edit, so it counts only what the second add and the second edit
    // emit.
    QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
    added(b);
    const std::string inherited = "160 /keys/one.pem 1 /keys/a.vek /fw/cosigned.zip";
    EXPECT_EQ(signing_of(image_of(*zyd, "Bitstream_2")), inherited);
    EXPECT_EQ(posted(AUTO_INHERIT), std::vector<std::string>{"Automatically inherit signing settings from " + a + " to " +
                                                             b + "."});

    // Only the PEM path differs from the first list, so the changed name in the second image shows
    // that this edit arrived and not just the earlier inheritance.
    model().update_bitstream_properties("Bitstream_1", a, signing("/keys/two.pem"));
    EXPECT_EQ(signing_of(image_of(*zyd, "Bitstream_2")), "160 /keys/two.pem 1 /keys/a.vek /fw/cosigned.zip");
    EXPECT_TRUE(image_of(*zyd, "Bitstream_1")->attribute.compression);
    EXPECT_FALSE(image_of(*zyd, "Bitstream_2")->attribute.compression) << "only the shared settings spread";
    EXPECT_EQ(posted(AUTO_POPULATE), std::vector<std::string>{"Automatically pupolute latest signing settings from " + a +
                                                              " to " + b + "."});
    // One signal for the add and the edit together, and it names the edited image (row 0 below row
    // 0). The second image changes without a dataChanged of its own.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>(), model().index(0, 0, model().index(0, 0)));
}

// Without a signed image a new image takes the firmware source of the last image visited;
// families that do not share signing inherit nothing.
TEST_F(InputFilesUpdate, WithoutASignedImageTheLastFirmwareSourceIsTaken)
{
    added(image("a.sof", DEV_FAMILY_QALKREN));
    added(image("b.sof", DEV_FAMILY_QALKREN));
    // Written straight into the elements: an edit through the model would spread the firmware
    // source and leave both images with the same one.
    image_of(*zyd, "Bitstream_1")->attribute.fw_source = "/fw/one.zip";
    image_of(*zyd, "Bitstream_2")->attribute.fw_source = "/fw/two.zip";
    added(image("c.sof", DEV_FAMILY_QALKREN));
    // Both earlier images have a source, so the result tells the last from the first. No inherit
    // message goes with it, since that one belongs to a signed image.
    EXPECT_EQ(image_of(*zyd, "Bitstream_3")->attribute.fw_source, "/fw/two.zip");
    EXPECT_TRUE(posted(AUTO_INHERIT).empty());

    start_over();
    const std::string first = image("sv1.sof", DEV_FAMILY_SELVANE10GX);
    added(first);
    model().update_bitstream_properties("Bitstream_1", first, signing("/keys/one.pem"));
    added(image("sv2.sof", DEV_FAMILY_SELVANE10GX));
    // The signed first image has no effect here. The text reads as signing 159, no PEM file,
    // finalize 0, no VEK file and no firmware source.
    EXPECT_EQ(signing_of(image_of(*zyd, "Bitstream_2")), "159  0  ");
}

// Updates are addressed by id together with path. A list that holds a key name overwrites the
// stored one, so a caller that wants to keep the name has to leave it out.
TEST_F(InputFilesUpdate, ListsWriteKeyNamesAndRawFilesKeepTheirForm)
{
    const std::string a = image("a.sof", DEV_FAMILY_SELVANE10GX);
    added(a);
    model().update_bitstream_properties("Bitstream_1", a,
                                        {{ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1, "key_a"},
                                         {ZYD_CMD_PARAM_BITSTREAM_PATH_KEY_FILE1, "/keys/board.key"}});
    EXPECT_EQ(image_of(*zyd, "Bitstream_1")->attribute.key1, "key_a");
    EXPECT_EQ(image_of(*zyd, "Bitstream_1")->attribute.key_file1, "/keys/board.key");
    // The path is that of an existing image, but the id matches no bitstream; the path alone must
    // not be enough to find the image.
    model().update_bitstream_properties("Bitstream_9", a, {{ZYD_CMD_PARAM_BITSTREAM_PATH_KEY1, "other"}});
    EXPECT_EQ(image_of(*zyd, "Bitstream_1")->attribute.key1, "key_a") << "an unknown bitstream changes nothing";

    // With a project open, the raw file keeps the project-relative form.
    app().get_ui_mgr()->set_project_directory(file(""));
    model().add_raw_data(FIO_PATH("data/r.hex"));
    // The update gets the absolute path while the setup holds the relative one. The bit swap flag
    // checked below proves that the raw file was still found and written.
    model().update_raw_data_properties("Raw_File_1", FIO_PATH(file("data/r.hex")),
                                       {{ZYD_CMD_PARAM_RAW_FILE_BITSWAP, "1"}});
    const PGM_COMMON_XML_ZYD_RAW_FILE* raw_file = ZYD_FILE_ASSISTANT::get_raw_file_element(zyd.get(), "Raw_File_1");
    EXPECT_EQ(raw_file->value, "data/r.hex");
    EXPECT_TRUE(raw_file->attribute.bitswap);
}

// The last image takes its bitstream, the output files' links and the partitions' assignments;
// the last bitstream clears the cache's device and what its family set, which the next first
// image sets from its own family.
TEST_F(InputFilesUpdate, RemovingTheLastImageRemovesWhatPointsAtItsBitstream)
{
    // The output file has to exist before the images are added, because adding a bitstream is what
    // links it to the output; nothing in this test sets the links itself.
    add_output_file(*zyd, ZYD_RBF_FILE_TYPE);
    added(image("a.sof", DEV_FAMILY_QALKREN));
    added(image("b.sof", DEV_FAMILY_QALKREN));
    assign("P1", {{ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, "Bitstream_1"}});
    assign("P2", {{ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, "Bitstream_2"}});
    // Both spies start after the adds, so their counts cover the removals alone.
    QSignalSpy device(&model(), &ZYD_MODEL_INPUT_FILES::device_changed);
    QSignalSpy inputs(&model(), &ZYD_MODEL_INPUT_FILES::input_files_changed);

    model().remove_sof_file(file("a.sof"), "Bitstream_1");
    EXPECT_EQ(shape(model()), "Bitstream_2(b.sof)");
    // The text is the partition, a colon, the bitstream, a slash and then the raw files, so
    // nothing follows the slash here. P1 went as a whole with its only reference.
    EXPECT_EQ(assignments(*zyd), "P2:Bitstream_2/");
    const auto links = ZYD_FILE_ASSISTANT::get_output_file_elements(zyd.get()).front()->bitstream_id;
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->value, "Bitstream_2");
    // One bitstream is left, so the device, its name and the family's settings must stay as they
    // are.
    EXPECT_EQ(device.count(), 0);
    EXPECT_EQ(cache->m_device_name, "QK3R040");
    EXPECT_TRUE(cache->m_shared_signing);

    model().remove_bitstream("Bitstream_2");
    EXPECT_EQ(shape(model()), "");
    EXPECT_EQ(assignments(*zyd), "");
    ASSERT_EQ(device.count(), 1);
    EXPECT_EQ(device[0][0].toString(), "");
    // One signal for each of the two removal calls, whether an image or a whole bitstream was
    // named.
    EXPECT_EQ(inputs.count(), 2);
    EXPECT_EQ(cache->m_family, DEV_FAMILY_GENERIC);
    EXPECT_EQ(cache->m_device, DEV_DEVICE_INVALID);
    EXPECT_EQ(cache->m_config_scheme, PGMIO_CONFIG_SCHEME_ILLEGAL);
    // These are the values without a device: one bitstream with up to 16 images.
    EXPECT_EQ(cache->m_max_bitstreams, 1u);
    EXPECT_EQ(cache->m_max_images_per_bitstream, 16u);
    EXPECT_FALSE(cache->m_shared_signing);

    added(image("c.sof", DEV_FAMILY_SELVANE10GX));
    EXPECT_EQ(cache->m_device_name, "SV10GX220");
    // The rise from 1 to 8 shows that the new family's limits were read; the image limit is 16
    // both before and after, so it could not show that.
    EXPECT_EQ(cache->m_max_bitstreams, 8u);
    EXPECT_EQ(cache->m_max_images_per_bitstream, 16u);
    EXPECT_FALSE(cache->m_shared_signing) << "a family that does not share signing";
}

TEST_F(InputFilesUpdate, RemovingOneOfTwoImagesKeepsTheBitstream)
{
    add_output_file(*zyd, ZYD_RBF_FILE_TYPE);
    added(image("a.sof", DEV_FAMILY_SELVANE10GX));
    // This family takes several images per bitstream, which the case needs; a family limited to
    // one image could not reach it.
    ASSERT_TRUE(model().add_sof_file(image("b.sof", DEV_FAMILY_SELVANE10GX), "Bitstream_1"));
    assign("P1", {{ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, "Bitstream_1"}});
    model().remove_sof_file(file("a.sof"), "Bitstream_1");
    EXPECT_EQ(shape(model()), "Bitstream_1(b.sof)");
    EXPECT_EQ(assignments(*zyd), "P1:Bitstream_1/");
    EXPECT_EQ(ZYD_FILE_ASSISTANT::get_output_file_elements(zyd.get()).front()->bitstream_id.size(), 1u);
}

// A bitstream without images goes with its links and assignments, without a signal.
TEST_F(InputFilesUpdate, ABitstreamWithoutImagesLeavesNoAssignment)
{
    add_output_file(*zyd, ZYD_RBF_FILE_TYPE);
    set(*zyd, ZYD_CMD_OPT_BITSTREAM, {{ZYD_CMD_PARAM_BITSTREAM_ID, "Bitstream_1"}});
    set(*zyd, ZYD_CMD_OPT_OUTPUT_FILE,
        {{ZYD_CMD_PARAM_OUTPUT_FILE_TYPE, std::to_string(ZYD_DB::get_xml_enum(ZYD_RBF_FILE_TYPE))},
         {ZYD_CMD_PARAM_OUTPUT_FILE_BITSTREAM_ID, "Bitstream_1"}});
    // The bitstream, its output link and this assignment are written into the setup directly,
    // since adding through the model starts from an image file.
    assign("P1", {{ZYD_CMD_PARAM_ASSIGNMENT_BITSTREAM_ID, "Bitstream_1"}});
    QSignalSpy inputs(&model(), &ZYD_MODEL_INPUT_FILES::input_files_changed);
    model().remove_bitstream("Bitstream_1");
    EXPECT_EQ(shape(model()), "");
    EXPECT_EQ(assignments(*zyd), "");
    EXPECT_TRUE(ZYD_FILE_ASSISTANT::get_output_file_elements(zyd.get()).front()->bitstream_id.empty());
    // Removing a bitstream that holds one image emits this signal once; without an image there is
    // none, so a listener does not hear of this removal.
    EXPECT_EQ(inputs.count(), 0);
}

// A raw file leaves every assignment that names it: a PUF partition keeps its other raw files,
// other assignments go whole.
TEST_F(InputFilesUpdate, RemovingARawFileRemovesItsReferences)
{
    add_raw_file(*zyd, "Raw_File_1", raw("a.puf"), PGM_COMMON_XML_ENUM_PUF);
    add_raw_file(*zyd, "Raw_File_2", raw("b.wkey"), PGM_COMMON_XML_ENUM_WKEY);
    add_raw_file(*zyd, "Raw_File_3", raw("c.hex"), PGM_COMMON_XML_ENUM_HEX);
    // The PUF partition names two raw files, with the one removed first standing last in the list;
    // P1 names only that file and P2 an unrelated one.
    assign("PUF", {{ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "Raw_File_2"}, {ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "Raw_File_1"}});
    assign("P1", {{ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "Raw_File_1"}});
    assign("P2", {{ZYD_CMD_PARAM_ASSIGNMENT_RAW_FILE_ID, "Raw_File_3"}});
    QSignalSpy inputs(&model(), &ZYD_MODEL_INPUT_FILES::input_files_changed);

    model().remove_raw_data("Raw_File_1");
    // PUF keeps Raw_File_2 while P1 is gone. Nothing stands before the slash because these
    // assignments name no bitstream.
    EXPECT_EQ(assignments(*zyd), "PUF:/Raw_File_2 P2:/Raw_File_3");
    EXPECT_EQ(shape(model()), "b.wkey c.hex");
    model().remove_raw_data("Raw_File_2");
    // Raw_File_2 was the last raw file of PUF, so now that assignment goes too instead of staying
    // behind empty.
    EXPECT_EQ(assignments(*zyd), "P2:/Raw_File_3");
    // One signal per removed raw file, however many assignments changed: the first removal touched
    // two of them.
    EXPECT_EQ(inputs.count(), 2);
}
} // namespace
