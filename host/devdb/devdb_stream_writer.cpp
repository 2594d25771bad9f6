/*
 * Copies files or a generated pattern into an output file and hashes the bytes on the way. The
 * first failure is kept: from then on writes do nothing, and close reports false and removes the
 * file. Callers with an input file use file_size and distinct before constructing a WRITER, since
 * sizes go into headers ahead of the data and opening truncates the output.
 */
#include "devdb_stream_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace devdb_stream {

namespace {
constexpr size_t CHUNK_SIZE = 64 * 1024;
}  // namespace

bool file_size(const std::string& file, uint64_t& size, std::string& reason) {
    std::error_code error;
    size = std::filesystem::file_size(file, error);
    if (!error) return true;
    reason = "Cannot read '" + file + "': " + error.message() + ".";
    return false;
}

bool distinct(const std::string& path, const SOURCE& source, std::string& reason) {
    std::error_code error;
    // If path does not exist yet, equivalent reports an error and returns false, which counts as
    // distinct.
    if (source.file.empty() || !std::filesystem::equivalent(path, source.file, error)) return true;
    reason = "The output cannot overwrite its own input '" + source.file + "'.";
    return false;
}

WRITER::WRITER(const std::string& path, std::string& reason)
    : m_path(path), m_reason(reason), m_out(path, std::ios::binary | std::ios::trunc) {
    // Remembered so that close does not remove a path this writer could not open.
    m_created = m_out.is_open();
    if (!m_created) fail("Cannot create '" + path + "'.");
}

void WRITER::write_raw(const char* data, size_t size) {
    if (!m_ok) return;
    m_out.write(data, static_cast<std::streamsize>(size));
    m_sha.update(data, size);
    if (!m_out) fail("Writing '" + m_path + "' failed.");
}

void WRITER::write(const std::string& bytes) { write_raw(bytes.data(), bytes.size()); }

void WRITER::copy(const SOURCE& source) {
    std::vector<char> chunk(CHUNK_SIZE);
    std::ifstream in;
    if (!source.file.empty()) {
        in.open(source.file, std::ios::binary);
        if (!in) {
            fail("Cannot open '" + source.file + "'.");
            return;
        }
    }
    for (uint64_t done = 0; done < source.size && m_ok;) {
        const size_t count = static_cast<size_t>(std::min<uint64_t>(CHUNK_SIZE, source.size - done));
        if (source.file.empty()) {
            for (size_t i = 0; i < count; ++i) chunk[i] = static_cast<char>((done + i) & 0xFF);
        } else if (!in.read(chunk.data(), static_cast<std::streamsize>(count))) {
            fail("'" + source.file + "' changed while it was copied.");
            return;
        }
        write_raw(chunk.data(), count);
        done += count;
    }
    // A shrunken source fails the read above; one more byte here shows that it has grown since it
    // was measured.
    if (!source.file.empty() && m_ok && in.peek() != std::ifstream::traits_type::eof())
        fail("'" + source.file + "' changed while it was copied.");
}

void WRITER::write_digest() {
    if (!m_ok) return;
    const auto digest = m_sha.finish();
    if (!digest) {
        fail("The digest of '" + m_path + "' could not be computed.");
        return;
    }
    // Bypasses write_raw, so the digest is not fed into the hash it finishes.
    m_out.write(reinterpret_cast<const char*>(digest->data()), static_cast<std::streamsize>(digest->size()));
    if (!m_out) fail("Writing '" + m_path + "' failed.");
}

bool WRITER::close() {
    m_out.close();
    // Closing flushes the buffer, so a write error may show only here.
    if (m_ok && !m_out) fail("Writing '" + m_path + "' failed.");
    if (!m_ok && m_created) std::remove(m_path.c_str());
    return m_ok;
}

bool WRITER::fail(const std::string& why) {
    if (m_ok) m_reason = why;
    m_ok = false;
    return false;
}

}  // namespace devdb_stream
