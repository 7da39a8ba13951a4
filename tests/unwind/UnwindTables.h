// Checks a program's unwind search table (.eh_frame_hdr): an entry that leads to an
// empty unwind entry where a real one starts at the same address leaves the code there
// without a way to unwind, and an exception thrown from it ends the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace unwind {

struct Section {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::uint64_t address = 0;   // where the section is loaded
};

// The entries of the search table that lead to an empty unwind entry while a longer
// one starts at the same address, each described in one line. Throws
// std::runtime_error for tables it cannot read.
std::vector<std::string> shadowedEntries(const Section& ehFrameHdr, const Section& ehFrame);

// The same for an ELF file on disk; a file without a search table has none.
std::vector<std::string> shadowedEntriesOfFile(const std::string& path);

} // namespace unwind
