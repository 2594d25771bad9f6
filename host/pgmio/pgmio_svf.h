// Writer library stand-in: the serial-vector-format helpers the conversion uses.
#ifndef PGMIO_SVF_H
#define PGMIO_SVF_H

#include <cstdint>
#include <string>

class PGMIO_SVF
{
public:
    // A frequency text in hertz: a decimal number, optionally followed by "Hz", "kHz" or "MHz"
    // in any case ("6MHz", "10khz", "100"). 0 for a text it cannot read, for a value past 64
    // bits, and for a zero frequency.
    static std::uint64_t convert_frequency_string_to_uint(const std::string& text);
};

#endif
