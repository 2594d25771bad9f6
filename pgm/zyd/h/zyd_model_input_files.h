// The item model of the input-file tree: the bitstreams with their images below them, then the
// raw data files. It keeps no rows of its own: every index points at the setup element it shows,
// and each answer is read from the setup model when asked. Adding, changing and removing inputs
// go through the setup assistant, and the model records the device, scheme and input limits of
// the input images in the frame cache.
//
// The implementation is split by concern: rows, columns and refresh (zyd_model_input_files.cpp),
// adding inputs and the device cache (zyd_model_input_files_add.cpp), shared signing, property
// updates and removing (zyd_model_input_files_update.cpp).
#ifndef ZYD_MODEL_INPUT_FILES_H
#define ZYD_MODEL_INPUT_FILES_H

#include <QAbstractItemModel>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "fio_path.h"
#include "pgmio_config_scheme.h"
#include "zyd_file_assistant.h"
#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ELEMENT;
class PGM_COMMON_XML_ZYD_ZYD;
class PGM_DEVICE;

// What reading one input image learned, apart from any change of the setup model, so that the
// reading can run on a worker thread.
struct ZYD_INPUT_IMAGE_INFO
{
    bool valid = false; // the image passed the precheck and names a device
    std::string reason; // why it did not
    const PGM_DEVICE* device = nullptr;
    // For a device of family 73, the configuration scheme stored in the image; 25 otherwise.
    PGMIO_CONFIG_SCHEME scheme = PGMIO_CONFIG_SCHEME_ILLEGAL;
    // For a device of a shared-signing family, the image's encryption option; false otherwise.
    bool sof_option_encryption = false;
};

class ZYD_MODEL_INPUT_FILES : public QAbstractItemModel
{
    Q_OBJECT

public:
    using PARAMS = ZYD_FILE_ASSISTANT::PARAMS;

    ZYD_MODEL_INPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                          QObject* parent);
    ~ZYD_MODEL_INPUT_FILES() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces the setup model inside a reset of its own, so no index outlives the old model.
    void set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd);
    // Records the device of each bitstream's first image in the cache, rebuilds the view, then
    // reports the missing files in one box and announces the inputs.
    void refresh();
    // The setup element an index shows; null for an invalid index.
    static PGM_COMMON_XML_ELEMENT* element_of(const QModelIndex& index);

    // ---- adding inputs and the device cache ----

    // Reads the image only (the precheck, the device database and the image reader), touching
    // no member, so a worker thread may run it.
    static ZYD_INPUT_IMAGE_INFO read_input_image(const FIO_PATH& image);
    // A new bitstream with the image, linked to the output files without configuration-device
    // families; its row, or -1 when the image was refused (the bitstream goes again).
    int add_bitstream(const FIO_PATH& image, const ZYD_INPUT_IMAGE_INFO& info);
    // Reads the image and adds it to the bitstream; false when refused or when no bitstream has
    // the id.
    bool add_sof_file(const FIO_PATH& image, const std::string& bitstream_id);
    // A new raw file of the type the extension names; another extension is refused in a box.
    void add_raw_data(const FIO_PATH& file);
    bool check_config_mode(const ZYD_INPUT_IMAGE_INFO& info) const;
    bool check_support_multiple_images(const PGM_DEVICE* device) const;
    // Records the image's device in the cache (the first one), or refuses an image of another
    // family while a bitstream takes one image.
    bool update_cache(const FIO_PATH& image, const ZYD_INPUT_IMAGE_INFO& info);

    // ---- shared signing, property updates and removing ----

    // Appends the signing settings of the first signed image of a shared-signing device.
    void inherit_bitstream_properties(const std::string& bitstream_id, const FIO_PATH& image, PARAMS& list);
    // Copies the list's shared signing settings to every other image.
    void populate_bitstream_properties(const std::string& bitstream_id, const FIO_PATH& image, const PARAMS& list);
    void update_bitstream_properties(const std::string& bitstream_id, const FIO_PATH& image, const PARAMS& list);
    void update_raw_data_properties(const std::string& raw_file_id, const FIO_PATH& file, PARAMS list);
    // The removals take their texts by value: a caller may hand over the removed element's own.
    // Removes the bitstream with its images, output-file links and partition assignments.
    void remove_bitstream(std::string bitstream_id);
    // Removes the image; the bitstream goes with its last image.
    void remove_sof_file(std::string path_text, std::string bitstream_id);
    // Removes the raw file and every reference to it in the assignments.
    void remove_raw_data(std::string raw_file_id);

signals:
    void input_files_changed();
    void device_changed(const QString& device_name);

private:
    class ROWS_CHANGE;
    // The last check of one file, valid while the file's existence, size and modification time
    // stay as they were then.
    struct FILE_CHECK
    {
        bool checked = false;
        bool exists = false;
        std::int64_t size = 0;
        std::int64_t modified_ns = 0;
        bool passed = false;
        std::string reason;
    };

    // The top-level rows: every bitstream, then every raw file.
    int top_level_count() const;
    PGM_COMMON_XML_ELEMENT* top_level_item(int row) const;
    QVariant get_file_path_column_data(const QModelIndex& index, int role) const;
    QVariant get_device_column_data(const QModelIndex& index, int role) const;
    QVariant get_compression_column_data(const QModelIndex& index, int role) const;
    QVariant get_encryption_column_data(const QModelIndex& index, int role) const;
    QVariant get_hps_file_column_data(const QModelIndex& index, int role) const;
    bool set_file_path_column_data(const QModelIndex& index, const QVariant& value, int role);
    // The check of column 0, from the check cache; the precheck runs again only when the file
    // changed on disk, and never while a task runs (then an unknown file counts as passed).
    const FILE_CHECK& check_file(const FIO_PATH& file, bool check_rbf) const;

    // The steps of add_sof_file after the reading, with the record read.
    bool apply_sof_file(const FIO_PATH& image, const std::string& bitstream_id, const ZYD_INPUT_IMAGE_INFO& info);
    int bitstream_row_count() const;
    int bitstream_row(const std::string& bitstream_id) const;
    int raw_file_row(const std::string& raw_file_id) const;
    // The id with the prefix and the smallest number from 1 that no element of the kind has.
    std::string free_bitstream_id() const;
    std::string free_raw_file_id() const;
    // Removes the partition assignments of the bitstream; for a raw file, its references in
    // every assignment, and the assignments left without input.
    void remove_bitstream_assignments(const std::string& bitstream_id);
    // The bitstream's row with the bitstream, its output-file links and its assignments; false
    // after a reported internal error.
    bool remove_bitstream_row(const std::string& bitstream_id, int row);
    void remove_raw_file_references(const std::string& raw_file_id);
    void clear_cache_device();

    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
    // Column 0's checks by check kind and full path.
    mutable std::unordered_map<std::string, FILE_CHECK> m_file_checks;
};

#endif
