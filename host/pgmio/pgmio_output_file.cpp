/*
 * Writes output files through a stream that replaces the target only on success, and posts the
 * errors of files that fail. The first failure is kept in m_reason, which turns ok() false and
 * makes later writes do nothing. close() is where the outcome is decided and reported, so a writer
 * can ignore the single writes and check that one result. PGMIO_OUTPUT_PASS extends this to a
 * group of files.
 */
#include "pgmio_output_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <vector>

#include "gen_util.h"
#include "msg_export.h"
#include "standin_journal.h"

namespace
{
const std::uint32_t ERROR_IDS[] = {PGMIO_WRITE_ERROR_ID, PGMIO_READ_ERROR_ID};
const MSG_POST_TYPE ERROR_TYPES[] = {MSG_POST_TYPE_ERROR, MSG_POST_TYPE_ERROR};
const MSG_ID_REGISTRAR error_registrar(ERROR_IDS, ERROR_TYPES, 2);

void fill_message(MSG_BASE& message, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    message.fill_args(format, args);
    va_end(args);
}


void post_error(std::uint32_t id, const char* text, const std::string& path, const std::string& reason)
{
    MSG_E message(nullptr);
    fill_message(message, text, path.c_str(), reason.c_str());
    message.set_id(id);
    MSG_POST(&message);
}
} // namespace

void pgmio_post_write_error(const std::string& path, const std::string& reason)
{
    post_error(PGMIO_WRITE_ERROR_ID, "Can't write %1!s!: %2!s!/EPGMIO_CANT_WRITE", path, reason);
}

void pgmio_post_read_error(const std::string& path, const std::string& reason)
{
    post_error(PGMIO_READ_ERROR_ID, "Can't read %1!s!: %2!s!/EPGMIO_CANT_READ", path, reason);
}

PGMIO_OUTPUT_FILE::PGMIO_OUTPUT_FILE(const std::string& path, VTL_FILE_ACCESS access) : m_path(path)
{
    const bool injected = STANDIN_JOURNAL::record("writer", "write_file", standin_arguments(path), true);
    // errno is cleared before stream calls so that a stale value from earlier work does not end up
    // in the reason.
    errno = 0;
    m_stream.open(path, std::ios_base::out, false, nullptr, BLOCK_SIZE / 1024, -1, true, access);
    if (m_stream.fail())
        fail_from_errno("the file cannot be created");
    else if (injected)
        fail("the write was failed on purpose");
}

void PGMIO_OUTPUT_FILE::write(const void* data, std::size_t size)
{
    if (!ok() || size == 0)
        return;
    errno = 0;
    m_stream.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (m_stream.fail())
        fail_from_errno("the write did not complete");
    m_written += size;
}

void PGMIO_OUTPUT_FILE::write_part(const PGMIO_FILE_PART& part)
{
    if (part.size < BLOCK_SIZE)
        return PGMIO_SINK::write_part(part);
    if (!ok())
        return;
    errno = 0;
    const std::uint64_t copied = m_stream.copy_from(part.fd, part.offset, part.size);
    m_written += copied;
    if (m_stream.fail())
        fail_from_errno("the write did not complete");
    else if (copied < part.size)
        fail_from_errno(("'" + part.path + "' cannot be read").c_str());
}

void PGMIO_OUTPUT_FILE::fill(unsigned char byte, std::uint64_t count)
{
    static const std::vector<unsigned char> erased(BLOCK_SIZE, 0xFF);
    std::vector<unsigned char> other;
    const unsigned char* block = erased.data();
    if (byte != 0xFF)
    {
        // Sized by the first piece, which is enough because later pieces are never larger. A count
        // of 2,500,000 goes out as 1,048,576 twice and then 402,848.
        other.assign(static_cast<std::size_t>(std::min<std::uint64_t>(count, BLOCK_SIZE)), byte);
        block = other.data();
    }
    while (count > 0 && ok())
    {
        const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(count, BLOCK_SIZE));
        write(block, size);
        count -= size;
    }
}

void PGMIO_OUTPUT_FILE::fail(const std::string& reason)
{
    if (m_reason.empty())
        m_reason = reason.empty() ? "failed" : reason;
}

void PGMIO_OUTPUT_FILE::fail_from_errno(const char* what)
{
    fail(gen_with_errno(what));
}

bool PGMIO_OUTPUT_FILE::close()
{
    if (ok())
    {
        errno = 0;
        m_stream.close();
        if (m_stream.fail())
            fail_from_errno("the file could not be completed");
    }
    if (ok())
        return true;
    // Marks the stream failed even if the fault was found outside it, such as a reason given to
    // fail(); otherwise closing would put the file in place.
    m_stream.setstate(std::ios_base::failbit);
    m_stream.close(); // a failed stream discards its temporary file
    pgmio_post_write_error(m_path, m_reason);
    return false;
}

bool PGMIO_OUTPUT_PASS::finish(bool written)
{
    if (!written)
    {
        m_files.discard();
        return false;
    }
    std::string failed;
    errno = 0;
    // On failure, commit() gives the path of the file concerned in failed, and that path is the
    // one posted.
    if (m_files.commit(failed))
        return true;
    pgmio_post_write_error(failed, gen_with_errno("the file could not be put in place"));
    return false;
}
