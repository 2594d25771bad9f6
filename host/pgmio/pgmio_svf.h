// Writer library stand-in: the serial-vector-format writer and the helpers the conversion uses.
// The writer writes real SVF text for the devices of a chain (README.md): the TAP set-up, the
// IDCODE check, and for each selected operation its instruction and the programming file's raw
// bitstream as data shifts (programming), expected data with a mask (verification) or expected
// erased data (blank check).
#ifndef PGMIO_SVF_H
#define PGMIO_SVF_H

#include <cstdint>
#include <string>
#include <vector>

#include "fio_path.h"

class PGM_CHAIN_ELEMENT;

class PGMIO_SVF
{
public:
    // The operation (0 program, 3 verify), whether to blank-check, the TCK frequency in hertz,
    // the voltage kind and a flag the stand-in does not use.
    PGMIO_SVF(std::uint32_t operation, bool blank_check, std::uint64_t frequency, std::uint32_t voltage, bool flag);

    // Writes the chain's file; false, with the error posted, for an empty chain, a device with
    // no programming file to shift, or a file that cannot be written.
    bool create_output_file(std::vector<PGM_CHAIN_ELEMENT*>* chain, const std::string& frequency_text,
                            const FIO_PATH& path);

    // "6MHz", "10kHz" or "100Hz": the largest unit that divides the frequency.
    static std::string convert_uint_to_frequency_string(std::uint64_t frequency);
    // The operation mask of a chain element: 1 program, 2 verify, 4 blank check; program with
    // blank check is 5; 0 for an operation this writer does not know.
    static std::uint32_t convert_svfe_op_to_pgm_op_mask(std::uint32_t operation, bool blank_check);

    // A frequency text in hertz: a decimal number, optionally followed by "Hz", "kHz" or "MHz"
    // in any case ("6MHz", "10khz", "100"). 0 for a text it cannot read, for a value past 64
    // bits, and for a zero frequency.
    static std::uint64_t convert_frequency_string_to_uint(const std::string& text);

private:
    std::uint32_t m_operation;
    bool m_blank_check;
    std::uint64_t m_frequency;
    std::uint32_t m_voltage;
};

#endif
