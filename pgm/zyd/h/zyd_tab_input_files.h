// The Input Files tab. Not built yet: it shows one line that says so, and keeps the model and the
// cache it is given.
#ifndef ZYD_TAB_INPUT_FILES_H
#define ZYD_TAB_INPUT_FILES_H

#include <QWidget>

#include <memory>

#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ZYD_ZYD;

class ZYD_TAB_INPUT_FILES : public QWidget
{
    Q_OBJECT

public:
    ZYD_TAB_INPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                        QWidget* parent, Qt::WindowFlags flags);
    void set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd) { m_zyd = std::move(zyd); }
    void refresh() {}
    void reset() {}

signals:
    void input_files_changed();
    void device_changed(const QString& device);

public slots:
    void update_add_file_button_visible() {}
    void update_input_file_types() {}

private:
    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
};

#endif
