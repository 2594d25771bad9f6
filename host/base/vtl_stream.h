#ifndef VTL_STREAM_H
#define VTL_STREAM_H

// File streams of the maker's stream library. This stand-in reads and writes plain files only;
// it never compresses or decompresses.
//
// VTL_ZOFSTREAM never writes its target in place: it writes a temporary file in the target's
// folder and, on close(), renames it over the target, so a failed write leaves the old file
// intact. A target that is a symbolic link has the file it points to replaced; a target that is
// not a regular file, or that the user may not write, is refused, and so is a target in a folder
// the user may not write (the temporary file cannot be made there). The result is reported
// through the stream state: fail() after close() means nothing was replaced.
//
// Who may read the file follows its access: a PRIVATE file (keys, settings) is 0600, whether new
// or replaced; a SHARED file (setup and output files) keeps the mode of the file it replaces,
// and a new one gets 0666 less the umask, as a plain write would give it. The temporary file has
// that mode from its creation on.
//
// The temporary files a process has open are on one list until they are renamed or removed, so
// that a program ended by a signal removes them (remove_temporaries_on_signals). Files written
// together are put in place by a VTL_ZOFSTREAM_GROUP.

#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

class VTL_ZIFSTREAM : public std::istream {
public:
    // With a name the file is opened at once. buffer_kib is the read buffer in KiB (16 when
    // not positive); the reserved pointer must be null.
    explicit VTL_ZIFSTREAM(const char* name = nullptr, std::ios_base::openmode mode = std::ios_base::in,
                           const void* reserved = nullptr, int buffer_kib = 16);

    void open(const std::string& name, std::ios_base::openmode mode = std::ios_base::in,
              const void* reserved = nullptr, int buffer_kib = 16);
    bool is_open() const { return m_buf.is_open(); }
    void close();

private:
    std::filebuf m_buf;
    std::vector<char> m_buffer;
};

enum class VTL_FILE_ACCESS { PRIVATE, SHARED };

class VTL_ZOFSTREAM : public std::ostream {
public:
    explicit VTL_ZOFSTREAM(const char* name = nullptr, std::ios_base::openmode mode = std::ios_base::out,
                           VTL_FILE_ACCESS access = VTL_FILE_ACCESS::PRIVATE);
    ~VTL_ZOFSTREAM() override;  // without close() the temporary file is discarded

    // compress must be false and replace_atomically true, and mode must not ask for appending
    // (the only forms this stand-in writes); level, the compression level, has no effect then.
    // buffer_kib as for reading; a write of at least that size goes to the file directly.
    void open(const std::string& name, std::ios_base::openmode mode = std::ios_base::out, bool compress = false,
              const void* reserved = nullptr, int buffer_kib = 16, int level = -1, bool replace_atomically = true,
              VTL_FILE_ACCESS access = VTL_FILE_ACCESS::PRIVATE);
    bool is_open() const;
    // Appends size bytes of the open file fd from offset, inside the kernel where the file
    // systems allow it. The bytes copied: fewer when the source ends early or cannot be read
    // (errno says why); badbit when the copy failed.
    uint64_t copy_from(int fd, uint64_t offset, uint64_t size);
    // Flushes, syncs and renames the temporary file over the target; failbit when any step fails.
    // While a group lives on this thread, the synced temporary file is left to the group instead.
    void close();

    // For a program's main. SIGINT, SIGTERM and SIGHUP, each unless ignored at this call (nohup,
    // background jobs), remove the process's temporary files and then end it as the signal would
    // have. SIGXFSZ is ignored, so that a write past the file size limit fails (EFBIG) and is
    // reported as any failed write is.
    static void remove_temporaries_on_signals();

    class FD_BUF;
    class TEMPORARY;

private:
    void discard();

    std::unique_ptr<FD_BUF> m_buf;
    std::unique_ptr<TEMPORARY> m_temp;
};

// The files of one step, put in place together. While a group lives, every VTL_ZOFSTREAM closed
// on its thread leaves its written and synced temporary file to the group; commit() renames them
// over their targets in the order they were closed. What is not renamed is removed, at the latest
// when the group ends. Groups nest: the innermost takes the files.
class VTL_ZOFSTREAM_GROUP {
public:
    VTL_ZOFSTREAM_GROUP();
    ~VTL_ZOFSTREAM_GROUP();
    VTL_ZOFSTREAM_GROUP(const VTL_ZOFSTREAM_GROUP&) = delete;
    VTL_ZOFSTREAM_GROUP& operator=(const VTL_ZOFSTREAM_GROUP&) = delete;

    // Renames every file. At the first rename that fails, failed gets the name that file was
    // opened by, errno says why, and the files not yet renamed are removed; those renamed before
    // stay in place.
    bool commit(std::string& failed);
    // Removes every file.
    void discard();

private:
    friend class VTL_ZOFSTREAM;
    // The innermost group of this thread; null without one.
    static VTL_ZOFSTREAM_GROUP* active();

    VTL_ZOFSTREAM_GROUP* m_outer;
    std::vector<std::unique_ptr<VTL_ZOFSTREAM::TEMPORARY>> m_files;
};

#endif
