// Numberings of the file layer: extension kinds and file kinds. Two separate numberings: a
// number can stand for one thing in each (104 is the ".ttf" extension and also a file kind).
// Both are stored in databases and setup checks: never renumber.
// Only the values that the system names are listed.
#ifndef FIO_TYPES_H
#define FIO_TYPES_H

#include <cstdint>

// Extension kinds, each with the extension text it stands for.
enum FIO_EXTENSION_TYPE : std::uint16_t
{
    FIO_EXT_INVALID = 0,
    FIO_EXT_IMG = 1,      // ".img", raw image data
    FIO_EXT_HEX = 50,     // ".hex", raw hexadecimal data
    FIO_EXT_BIN = 64,     // ".bin"
    FIO_EXT_CDF = 84,     // ".cdf", chain description
    FIO_EXT_SOF = 85,     // ".sof"
    FIO_EXT_POF = 86,     // ".pof"
    FIO_EXT_JAM = 87,     // ".jam"
    FIO_EXT_JBC = 88,     // ".jbc"
    FIO_EXT_SVF = 89,     // ".svf"
    FIO_EXT_HEXOUT = 90,  // ".hexout"
    FIO_EXT_RBF = 92,     // ".rbf"
    FIO_EXT_MSF = 93,     // ".msf"
    FIO_EXT_PMSF = 95,    // ".pmsf"
    FIO_EXT_POF_LIKE = 97, // programmer-object-like, no text of its own
    FIO_EXT_MAP = 102,    // ".map"
    FIO_EXT_TTF = 104,    // ".ttf"
    FIO_EXT_RPD = 107,    // ".rpd"
    FIO_EXT_JIC = 109,    // ".jic"
    FIO_EXT_EKP = 114,    // ".ekp"
    FIO_EXT_HIOF = 115,   // ".hiof"
    FIO_EXT_DER = 118,    // ".der"
    FIO_EXT_CER = 119,    // ".cer"
    FIO_EXT_CHAIN = 120,  // ".chain"
    FIO_EXT_ZYD = 247,    // ".zyd", the setup file
    FIO_EXT_VKY = 249,    // ".vky"
    FIO_EXT_VEK = 250,    // ".vek"
    FIO_EXT_FUSE = 251,   // ".fuse"
    FIO_EXT_ZIP = 252,    // ".zip"
    FIO_EXT_PUF = 255,    // ".puf"
    FIO_EXT_WKEY = 256,   // ".wkey"
    FIO_EXT_CCERT = 257,  // ".ccert"
    FIO_EXT_RIM = 258,    // ".rim"
};

// File kinds (signed: -1 stands for every kind in file dialogs).
enum FIO_FILE_TYPE : std::int16_t
{
    FIO_ALL_FILES = -1,
    FIO_INVALID_FILE = 0,
    FIO_IMG_FILE = 1,            // raw data "*.img"
    FIO_HEX_FILE = 41,           // raw data "*.hex"
    FIO_BIN_FILE = 55,           // raw data "*.bin"
    FIO_FILE_TYPE_75 = 75,       // no description yet
    FIO_SOF_FILE = 76,           // SRAM object file, the compiled configuration image
    FIO_POF_FILE = 77,           // programmer object file
    FIO_RBF_FILE = 83,           // raw binary file
    FIO_MSF_FILE = 84,           // mask settings file
    FIO_FILE_TYPE_85 = 85,       // no description yet
    FIO_PMSF_FILE = 86,          // partial-masked SRAM object file
    FIO_VLK_FILE = 90,           // encryption lock file
    FIO_FILE_TYPE_99 = 99,       // no description yet
    FIO_EKP_FILE = 104,          // encryption key programming file
    FIO_ATTEST_CERT1_FILE = 108, // certificate file of an attestation certificate chain
    FIO_ATTEST_CERT2_FILE = 109, // certificate file of an attestation certificate chain
    FIO_KEY_FILE = 190,          // key file: named encryption keys, one a line
    FIO_ZYD_FILE = 216,          // setup file
    FIO_PEM_FILE = 217,          // private key file of the signing tool
    FIO_VKY_FILE = 218,          // public root key file of a helper device
    FIO_VEK_FILE = 219,          // encryption key file of a helper device
    FIO_FUSE_FILE = 220,         // fuse file of a helper device
    FIO_FW_SOURCE_FILE = 221,    // co-signed firmware, a ZIP archive
    FIO_PUF_FILE = 224,          // raw data "*.puf"
    FIO_WKEY_FILE = 225,         // raw data "*.wkey"
    FIO_ZIP_FILE = 228,          // raw data archive "*.zip"
};

#endif
