// The attestation certificate chain writer: certificates are taken one by one, root first, each
// read as DER or PEM through the crypto library (anything that is not one certificate is
// refused), and written as their DER encodings one after the other, root first. One writer
// serves the process; reset() forgets the certificates of an earlier chain.
#ifndef PGMIO_ATTEST_ROOT_BIN_WRITER_H
#define PGMIO_ATTEST_ROOT_BIN_WRITER_H

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class PGMIO_ATTEST_ROOT_BIN_WRITER
{
public:
    static PGMIO_ATTEST_ROOT_BIN_WRITER* writer();

    void reset();
    // The certificate at path, as DER, PEM or (is_cer) either; false, nothing taken, for a file
    // that holds no single certificate. A root replaces an earlier root.
    bool add_root_cert(const std::string& path, bool is_cer);
    bool add_inter_cert(const std::string& path, bool is_cer);
    // Writes root and intermediate certificates; false, with the error posted, when there is no
    // root or the file cannot be written. The flags select nothing.
    bool create_file(const std::string& path, std::uint32_t flags);

    // Why the last add was refused.
    const std::string& get_error() const { return m_error; }

private:
    PGMIO_ATTEST_ROOT_BIN_WRITER() = default;
    bool read_certificate(const std::string& path, std::string& der);
    bool take(const char* call, const std::string& path, bool is_cer, std::string& der);

    std::string m_root;
    std::vector<std::string> m_intermediates;
    std::string m_error;
};

#endif
