/*
 * Makes a signal-slot connection from signature texts and turns each failure into a counted
 * internal error, so a caller that ignores the result still leaves a trace.
 */
#include "bfcq_safe_connect.h"

#include <atomic>
#include <string>

#include "msg_export.h"

namespace
{
std::atomic<int> failures{0};

// SIGNAL() and SLOT() texts start with a code digit that is no part of the signature.
std::string signature(const char* text)
{
    if (text == nullptr)
        return "(none)";
    return text[0] >= '0' && text[0] <= '9' ? text + 1 : text;
}
} // namespace

bool bfcq_safe_connect(const QObject* sender, const char* signal, const QObject* receiver, const char* method,
                       Qt::ConnectionType type, const char* file, int line)
{
    // The null tests come first, so connect() sees no null argument; a null ends in the same
    // report.
    if (sender && receiver && signal && method && QObject::connect(sender, signal, receiver, method, type))
        return true;
    ++failures;
    const std::string condition = "connect(" + signature(signal) + ", " + signature(method) + ")";
    MSG_INTERNAL_ERROR::report(condition.c_str(), "ZYD", file, line);
    return false;
}

int bfcq_get_connect_failure_count()
{
    return failures.load();
}
