// The main window's setup files: the Open and Save As dialogs, routing an open request, loading
// a setup into the window, and saving it. Stored paths are project-relative on disk and absolute
// in memory while a project is open.
#include "zyd_frame_wnd.h"

#include <QComboBox>
#include <QTabWidget>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "bfcq_native_file_dlg.h"
#include "cfg_export.h"
#include "dstr_user_string.h"
#include "fio_extension.h"
#include "fio_file_system.h"
#include "gfpdb.h"
#include "pgm_common.h"
#include "pgm_common_xml_zyd_auto_export.h"
#include "zyd_db_util.h"
#include "zyd_file_assistant.h"
#include "zyd_gui_internal.h"
#include "zyd_gui_util.h"
#include "zyd_util.h"

namespace
{
constexpr const char* SOURCE_UNIT = "pgm/zyd/zyd_frame_wnd_file";

void internal_error(const char* condition, int line)
{
    zyd_gui::internal_error(condition, SOURCE_UNIT, line);
}

using PATH_FUNCTION = FIO_PATH (*)(const FIO_PATH&);

std::string converted(PATH_FUNCTION convert, const std::string& text)
{
    return convert(FIO_PATH(text)).text();
}

// A list of files is rewritten file by file.
std::string converted(PATH_FUNCTION convert, const ZYD_FILE_ASSISTANT::FILE_TEXT& file)
{
    if (!file.list)
        return converted(convert, *file.text);
    std::string joined;
    for (const std::string& piece : PGM_COMMON::split_string(*file.text, ";", true, false, 0xFFFFFFFFu, {}, "", true))
        joined += (joined.empty() ? "" : ";") + converted(convert, piece);
    return joined;
}

// Every stored path of the setup through one path function: the output directories (also empty
// ones) and every file the setup names.
void rewrite_paths(PGM_COMMON_XML_ZYD_ZYD* root, PATH_FUNCTION convert)
{
    if (root == nullptr)
    {
        internal_error("object != nullptr", __LINE__);
        return;
    }
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(root))
        output_file->write_attribute_string("directory", converted(convert, output_file->attribute.directory));
    for (const ZYD_FILE_ASSISTANT::FILE_TEXT& file : ZYD_FILE_ASSISTANT::get_file_texts(root))
    {
        const std::string text = converted(convert, file);
        if (file.attribute == nullptr)
            file.element->write_string(text);
        else
            file.element->write_attribute_string(file.attribute, text);
    }
}

void make_paths_absolute(PGM_COMMON_XML_ZYD_ZYD* root)
{
    rewrite_paths(root, &ZYD_GUI_UTIL::make_path_absolute);
}

void format_paths(PGM_COMMON_XML_ZYD_ZYD* root)
{
    rewrite_paths(root, &ZYD_GUI_UTIL::format_path);
}

// The output and secondary files of a setup, as (parent type, type) pairs; the parent of an
// output file is 34.
std::vector<std::pair<ZYD_FILE_TYPE, ZYD_FILE_TYPE>> output_types(PGM_COMMON_XML_ZYD_ZYD* root)
{
    const auto type_of = [](PGM_COMMON_XML_ENUM word) {
        return word == PGM_COMMON_XML_ENUM__INVALID__ ? ZYD_INVALID_FILE_TYPE : ZYD_DB_UTIL::get_zyd_file_type_enum(word);
    };
    std::vector<std::pair<ZYD_FILE_TYPE, ZYD_FILE_TYPE>> types;
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(root))
    {
        const ZYD_FILE_TYPE type = type_of(output_file->attribute.type);
        types.emplace_back(ZYD_INVALID_FILE_TYPE, type);
        for (PGM_COMMON_XML_ZYD_SECONDARY_FILE* secondary : ZYD_FILE_ASSISTANT::get_secondary_file_elements(output_file))
            types.emplace_back(type, type_of(secondary->attribute.type));
    }
    return types;
}

// The descriptions of the types before that are gone after, each once, in their order.
QStringList dropped_descriptions(const std::vector<std::pair<ZYD_FILE_TYPE, ZYD_FILE_TYPE>>& before,
                                 const std::vector<std::pair<ZYD_FILE_TYPE, ZYD_FILE_TYPE>>& after)
{
    QStringList descriptions;
    for (const auto& kept : before)
    {
        if (std::find(after.begin(), after.end(), kept) != after.end())
            continue;
        const QString description = QString::fromStdString(ZYD_DB::get_description(kept.second));
        if (!descriptions.contains(description))
            descriptions << description;
    }
    return descriptions;
}

// Takes out the output files whose stored type names no output type (raw-file kinds such as ZIP
// or PUF, from a file made elsewhere): no row shows them and no write reaches them. Their type
// words, each once.
QStringList take_output_files_of_no_type(PGM_COMMON_XML_ZYD_ZYD* root)
{
    QStringList words;
    for (PGM_COMMON_XML_ZYD_OUTPUT_FILE* output_file : ZYD_FILE_ASSISTANT::get_output_file_elements(root))
    {
        if (ZYD_DB_UTIL::get_zyd_file_type_enum(output_file->attribute.type) != ZYD_INVALID_FILE_TYPE)
            continue;
        const QString word = QString::fromStdString(output_file->read_attribute_string("type"));
        if (!words.contains(word))
            words << word;
        PGM_COMMON_XML_ELEMENT* output_files = output_file->get_parent(nullptr);
        output_files->remove_child(output_file, true);
        if (output_files->get_child_count(PGM_COMMON_XML_ENUM_OUTPUT_FILE, true) == 0)
            root->remove_child(output_files, true);
    }
    return words;
}

QString setup_file_filter()
{
    return QString::fromStdString(fio_get_file_type_filter(FIO_ZYD_FILE, false));
}
} // namespace

void ZYD_FRAME_WND::on_open_action()
{
    BFCQ_NATIVE_FILE_DLG dialog(this);
    dialog.setNameFilters({setup_file_filter()});
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(tr("Open"));
    if (dialog.exec() != 1 || dialog.selectedFiles().isEmpty())
        return;
    const FIO_PATH path(dialog.selectedFiles().first().toStdString());
    open_file(QString::fromStdString(path.fullpath()), false, false, false, true, true);
}

bool ZYD_FRAME_WND::open_file(const QString& path, bool /*flag1*/, bool flag2, bool flag3, bool must_exist,
                              bool add_to_recent_files)
{
    VUI_FRAME_MGR* manager = get_frame_mgr();
    if (manager == nullptr)
    {
        internal_error("no frame mgr", __LINE__);
        return false;
    }
    if (must_exist && !FIO_FILE_SYSTEM::exists(FIO_PATH(path.toStdString())))
        return false;
    if (find_open_file(path, true) || (is_main_window() && !is_velmora_window()))
    {
        if (!open_file(path))
            return false;
        if (add_to_recent_files)
            update_mru_file(path);
        return true;
    }
    const bool opened = manager->open_file(path, flag2, flag3, add_to_recent_files);
    if (add_to_recent_files)
        update_mru_file(path);
    return opened;
}

bool ZYD_FRAME_WND::open_file(const QString& path)
{
    // A failed load leaves the caller owning nothing; the window stays as it was.
    PGM_COMMON_XML_ZYD_ZYD* parsed = nullptr;
    if (!ZYD_UTIL::parse(&parsed, path.toStdString()))
        return false;
    const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> loaded(parsed);
    make_paths_absolute(loaded.get());
    std::string custom_dir;
    if (ZYD_FILE_ASSISTANT::get_custom_db_dir(loaded.get(), custom_dir) && !custom_dir.empty())
    {
        GFPDB_MGR::set_db_custom_dir(custom_dir);
        GFPDB_MGR::save_custom_dir_to_ini(custom_dir, false);
    }

    // The selectors show the file's family and mode when they list them; the cache takes them
    // either way, so that the tree is built for the file's own family and mode and keeps its
    // output files. The device is the file's first image's, even in the family shown before.
    m_cache->clear_device();
    const DEV_FAMILY_ENUM family = ZYD_UTIL::get_family(loaded.get());
    set_family(family);
    if (m_family_combo->currentIndex() < 0)
        take_family_into_cache(family, true);
    PGMIO_CONFIG_SCHEME mode = PGMIO_CONFIG_SCHEME_ILLEGAL;
    ZYD_FILE_ASSISTANT::get_config_mode(loaded.get(), mode);
    m_mode_combo->setCurrentIndex(m_mode_combo->findData(static_cast<int>(mode)));
    m_cache->m_config_mode = mode;
    m_tab_widget->setCurrentIndex(OUTPUT_FILES_TAB);

    QStringList dropped = take_output_files_of_no_type(loaded.get());
    const auto types_loaded = output_types(loaded.get());
    const std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> previous = m_zyd; // lives until the tabs let go
    m_zyd = loaded;
    refresh();
    dropped << dropped_descriptions(types_loaded, output_types(m_zyd.get()));
    if (!dropped.isEmpty())
        zyd_gui::show_message(QMessageBox::Warning,
                              tr("Some output files of the setup file are not available for the device family %1 "
                                 "and configuration mode %2 and were left out: %3.")
                                  .arg(QString::fromStdString(dstr_get_user_string(m_cache->m_family)),
                                       QString::fromLatin1(zyd_gui::scheme_name(mode)),
                                       dropped.join(", ")));
    return VUI_FRAME_WND::open_file(path);
}

bool ZYD_FRAME_WND::save_file(const QString& path)
{
    set_custom_db_dir();
    bool may_save = false, may_generate = false, error_text_flag = false;
    std::string sentence;
    ZYD_UTIL::check(m_zyd.get(), may_save, may_generate, sentence, error_text_flag, true);
    // The switch lets a setup past the check, but one without output files is no setup file
    // the engine writes.
    const bool forced = cfg_is_on("ZYD_ALWAYS_ALLOW_SAVE_FILE", false) &&
                        !ZYD_FILE_ASSISTANT::get_output_file_types(m_zyd.get()).empty();
    if (may_save || forced)
    {
        format_paths(m_zyd.get());
        const bool saved = ZYD_UTIL::save(m_zyd.get(), path.toStdString());
        make_paths_absolute(m_zyd.get());
        if (saved)
            return VUI_FRAME_WND::save_file(path);
    }
    zyd_gui::show_message(QMessageBox::Critical,
                          tr("Failed to save setting file. %s").replace("%s", QString::fromStdString(sentence)));
    return false; // a refused or failed save is no success
}

bool ZYD_FRAME_WND::save_as(const FIO_PATH& /*path*/)
{
    BFCQ_NATIVE_FILE_DLG dialog(this);
    dialog.set_special_mode(2);
    dialog.enable_checkbox(false);
    dialog.setNameFilters({setup_file_filter()});
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setWindowTitle(tr("Save As"));
    // The dialog would ask about the name as typed; the file written has the setup extension.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != 1 || dialog.selectedFiles().isEmpty())
        return false;
    FIO_PATH path(dialog.selectedFiles().first().toStdString());
    path.extension(fio_get_default_extension_string(FIO_ZYD_FILE), "");
    if (FIO_FILE_SYSTEM::exists(path) &&
        zyd_gui::show_message(QMessageBox::Warning,
                              tr("%1 already exists.\nDo you want to replace it?").arg(QString::fromStdString(path.filename())),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    return save_file(QString::fromStdString(path.fullpath()));
}

void ZYD_FRAME_WND::set_custom_db_dir()
{
    if (!ZYD_FILE_ASSISTANT::set(m_zyd.get(), ZYD_CMD_OPT_SETTINGS,
                                 {{ZYD_CMD_PARAM_SETTINGS_CUSTOM_DB_DIR, GFPDB_MGR::get_db_custom_dir()}}))
        internal_error("status", __LINE__);
}
