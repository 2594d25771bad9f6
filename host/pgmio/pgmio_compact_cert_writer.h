// Writer library stand-in: the compact certificate, in the stand-in form of devdb_forms.h (magic,
// type, body, SHA-256), whose body README.md lays out: what it tells of one, and writing one.
#ifndef PGMIO_COMPACT_CERT_WRITER_H
#define PGMIO_COMPACT_CERT_WRITER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PGM_COMPACT_CERT
{
public:
    // What a compact certificate is made of, in the writer library's member order.
    struct INFO
    {
        std::uint32_t type = 0;
        std::uint32_t subtype = 0;
        std::string reserved_text1;
        std::string signing_pem_file;
        std::string signing_vky_file;
        std::string vek_file;
        std::string password; // the path of a password file
        std::string reserved_text2;
        std::uint32_t reserved_number1 = 0;
        std::uint32_t counter_value = 0;
        std::uint32_t reserved_number2 = 0;
        std::string iv;
        std::uint32_t cancel_key = 0;
        std::string owner_vky_file;
        std::string id;
        std::uint32_t pr_slot = 0;
        std::uint32_t measurement_idx = 0;
        std::string auth_obj;
        std::string entropy;
        bool non_volatile = false;
        bool sdos_test_mode = false;
        bool reserved_flag = false;
        std::uint32_t reserved_number3 = 0;
    };
};

class PGMIO_COMPACT_CERT_WRITER
{
public:
    PGMIO_COMPACT_CERT_WRITER() = delete;

    // The certificate type of the leading bytes of a certificate file: the word after the
    // magic; 0 when fewer than 8 bytes are given or the magic is not there. Only the first
    // 8 bytes are read.
    static std::uint32_t get_compact_cert_type(const unsigned char* bytes, std::size_t size);

    // Writes the certificate: its type, subtype and settings; a given signing key signs it. The
    // texts of iv, entropy and the password file are never written: only whether they were
    // given. False, with the error posted, when the key cannot sign or the file cannot be
    // written. The trace list is not used.
    static bool create_compact_cert(const std::string& path, const PGM_COMPACT_CERT::INFO* info,
                                    std::vector<std::string>* trace);
};

#endif
