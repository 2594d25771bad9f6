// The Configuration Device tab. Not built yet: it shows one line that says so, and keeps the model
// and the cache it is given.
#ifndef ZYD_TAB_CONFIG_DEVICE_H
#define ZYD_TAB_CONFIG_DEVICE_H

#include <QWidget>

#include <memory>

#include "zyd_frame_wnd_cache.h"

class PGM_COMMON_XML_ZYD_ZYD;

class ZYD_TAB_CONFIG_DEVICE : public QWidget
{
    Q_OBJECT

public:
    ZYD_TAB_CONFIG_DEVICE(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd, std::shared_ptr<ZYD_FRAME_WND_CACHE> cache,
                          QWidget* parent, Qt::WindowFlags flags);
    void set_zyd(std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> zyd) { m_zyd = std::move(zyd); }
    void refresh() {}
    void reset() {}

public slots:
    void update_flash_loader() {}
    void update_device(const QString& device) { (void)device; }

private:
    std::shared_ptr<PGM_COMMON_XML_ZYD_ZYD> m_zyd;
    std::shared_ptr<ZYD_FRAME_WND_CACHE> m_cache;
};

#endif
