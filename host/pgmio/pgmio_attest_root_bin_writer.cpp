/*
 * Turns certificate files into DER encodings, holds them in memory and writes them out as one
 * chain. Both add calls go through take, which journals the call and has read_certificate parse
 * the file; the chain changes only when that succeeds, so a refused file leaves it as it was.
 * Intermediates are written in the order they were added. The state is shared by the whole
 * process, so a new chain starts with reset.
 */
#include "pgmio_attest_root_bin_writer.h"

#include <memory>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "pgm_common.h"
#include "pgmio_output_file.h"
#include "standin_journal.h"

namespace
{
// 1 << 20 is 1048576 bytes. The bound also keeps the sizes passed to OpenSSL well within int and
// long.
constexpr std::uint64_t MAX_CERTIFICATE_FILE = 1 << 20;

struct X509_DELETER
{
    // An X509 belongs to OpenSSL's allocator and must go back through X509_free, not delete.
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using CERTIFICATE = std::unique_ptr<X509, X509_DELETER>;

CERTIFICATE parse(const std::string& bytes)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    CERTIFICATE der(d2i_X509(nullptr, &at, static_cast<long>(bytes.size())));
    // d2i_X509 moves the pointer past what it parsed, so only DER that fills the whole input is
    // accepted; with bytes left over, PEM is tried instead.
    if (der && at == reinterpret_cast<const unsigned char*>(bytes.data()) + bytes.size())
        return der;
    // The memory BIO reads from bytes without copying them, so bytes has to outlive it.
    std::unique_ptr<BIO, decltype(&BIO_free)> text(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())), BIO_free);
    return CERTIFICATE(text ? PEM_read_bio_X509(text.get(), nullptr, nullptr, nullptr) : nullptr);
}
} // namespace

PGMIO_ATTEST_ROOT_BIN_WRITER* PGMIO_ATTEST_ROOT_BIN_WRITER::writer()
{
    static PGMIO_ATTEST_ROOT_BIN_WRITER the_writer;
    return &the_writer;
}

void PGMIO_ATTEST_ROOT_BIN_WRITER::reset()
{
    STANDIN_JOURNAL::record("attest", "reset", "");
    m_root.clear();
    m_intermediates.clear();
    m_error.clear();
}

bool PGMIO_ATTEST_ROOT_BIN_WRITER::read_certificate(const std::string& path, std::string& der)
{
    std::uint64_t size = 0;
    if (!PGM_COMMON::get_input_bin_file_size(path, size) || size == 0 || size > MAX_CERTIFICATE_FILE)
    {
        m_error = "'" + path + "' cannot be read as a certificate";
        return false;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    const CERTIFICATE certificate =
        PGM_COMMON::read_input_bin_file(path, 0, bytes.data(), bytes.size()) ? parse(bytes) : nullptr;
    // Given no output, i2d_X509 only reports the encoded length, which sizes the buffer for the
    // second call.
    const int length = certificate ? i2d_X509(certificate.get(), nullptr) : -1;
    if (length <= 0)
    {
        m_error = "'" + path + "' holds no certificate";
        return false;
    }
    der.assign(static_cast<std::size_t>(length), '\0');
    // i2d_X509 advances the pointer it is given, so it gets a separate one.
    auto* out = reinterpret_cast<unsigned char*>(der.data());
    i2d_X509(certificate.get(), &out);
    return true;
}

bool PGMIO_ATTEST_ROOT_BIN_WRITER::take(const char* call, const std::string& path, bool is_cer, std::string& der)
{
    // The journal comes first: a call it fails does not touch the file. is_cer is only recorded,
    // as parse finds the format from the bytes.
    return !STANDIN_JOURNAL::record("attest", call, standin_arguments(path, is_cer), true) && read_certificate(path, der);
}

bool PGMIO_ATTEST_ROOT_BIN_WRITER::add_root_cert(const std::string& path, bool is_cer)
{
    std::string der;
    if (!take("add_root_cert", path, is_cer, der))
        return false;
    m_root = der;
    return true;
}

bool PGMIO_ATTEST_ROOT_BIN_WRITER::add_inter_cert(const std::string& path, bool is_cer)
{
    std::string der;
    if (!take("add_inter_cert", path, is_cer, der))
        return false;
    m_intermediates.push_back(der);
    return true;
}

bool PGMIO_ATTEST_ROOT_BIN_WRITER::create_file(const std::string& path, std::uint32_t flags)
{
    STANDIN_JOURNAL::record("attest", "create_file", standin_arguments(path, flags));
    PGMIO_OUTPUT_FILE out(path);
    // The missing root is noted on the output object, and close turns it into the result.
    if (m_root.empty())
        out.fail("no root certificate was given");
    out.write(m_root);
    for (const std::string& der : m_intermediates)
        out.write(der);
    return out.close();
}
