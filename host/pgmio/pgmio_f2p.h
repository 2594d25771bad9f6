// The programming-file writer of a conversion setup: every file its options flag, each written
// for real where the format is public (raw binary, I32HEX, tabular text, raw programming data,
// memory map) and as the output container otherwise (programmer object and JTAG indirect
// configuration files); README.md says what each holds.
#ifndef PGMIO_F2P_H
#define PGMIO_F2P_H

class PGMIO_CCF;

class PGMIO_F2P
{
public:
    PGMIO_F2P() = delete;
    // Writes every flagged file; every one is tried, and the result is true only when all were
    // written. Each failure has posted its reason.
    static bool convert_sram_files(PGMIO_CCF& setup);
};

#endif
