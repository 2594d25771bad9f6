// The Output Files tab. Not built yet: it shows one line that says so, and keeps the model and
// the cache it is given.
#ifndef ZYD_TAB_OUTPUT_FILES_H
#define ZYD_TAB_OUTPUT_FILES_H

#include <QWidget>

#include <memory>

#include "pgmio_config_scheme.h"
#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ZYD_ZYD;

class ZYD_TAB_OUTPUT_FILES : public QWidget
{
    Q_OBJECT

public:
    ZYD_TAB_OUTPUT_FILES(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                         QWidget* parent, Qt::WindowFlags flags);
    void set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd) { m_zyd = std::move(zyd); }
    void refresh() {}

signals:
    void output_file_check_state_changed();

public slots:
    void refresh_output_file_tree(PGMIO_CONFIG_SCHEME mode, bool mode_changed) { (void)mode, (void)mode_changed; }

private:
    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
};

#endif
