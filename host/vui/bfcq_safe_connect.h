// Connections by old-style signatures (SIGNAL() and SLOT() texts), with failures reported.
#ifndef BFCQ_SAFE_CONNECT_H
#define BFCQ_SAFE_CONNECT_H

#include <QObject>

#include "vui_app.h"

// QObject::connect of the signal to the method. A connection that cannot be made (a misspelt
// signature, a null object) is an internal error of module "ZYD" reported with the caller's file
// and line, and counted; the result is false then.
VUI_API bool bfcq_safe_connect(const QObject* sender, const char* signal, const QObject* receiver, const char* method,
                               Qt::ConnectionType type, const char* file, int line);

// How many connections have failed in this process.
VUI_API int bfcq_get_connect_failure_count();

#endif
