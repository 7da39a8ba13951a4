/*
 * Builds small .eh_frame and .eh_frame_hdr images in memory and checks which search table lines
 * shadowedEntries reports, then runs shadowedEntriesOfFile on every program the build lists.
 * Tables writes one common entry in its constructor; entry() appends code entries that point back
 * to it, and table() must come last, because it appends the section's end marker and builds the
 * header from offsets entry() returned. Both images get fixed load addresses, so the pc-relative
 * and data-relative values written here decode to the code addresses passed in.
 */
#include "UnwindTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A small set of unwind entries and their search table, laid out as the linker lays them.
class Tables {
public:
    static constexpr std::uint64_t kFrameAddress = 0x10000;
    static constexpr std::uint64_t kHdrAddress = 0x20000;

    Tables()
    {
        // common entry: version 1, "zR", entries' pointers pc-relative 4-byte signed
        const std::size_t at = frame.size();
        put32(frame, 0);
        put32(frame, 0);
        frame.push_back(1);
        for (char c : std::string("zR"))
            frame.push_back(std::uint8_t(c));
        frame.push_back(0);
        frame.push_back(1);      // code alignment
        // As a signed LEB128 byte, 0x78 is −8.
        frame.push_back(0x78);   // data alignment -8
        frame.push_back(16);     // return address column
        frame.push_back(1);      // augmentation data length
        frame.push_back(0x1b);
        // Padding continues until the size is 4 more than a multiple of 8, so the entry together
        // with its length field takes a whole number of 8-byte units; the common entry's 17 bytes
        // become 20.
        while ((frame.size() - at) % 8 != 4)
            frame.push_back(0);
        patch32(frame, at, std::uint32_t(frame.size() - at - 4));
        cie = at;
    }

    // An entry for `length` bytes of code at `code`; its offset in the section.
    std::size_t entry(std::uint64_t code, std::uint32_t length)
    {
        const std::size_t at = frame.size();
        put32(frame, 0);
        // The common-entry pointer is the distance from this field, at offset at+4, back to the
        // common entry.
        put32(frame, std::uint32_t(at + 4 - cie));
        // The begin address is stored relative to its own load address: the first entry sits at
        // offset 20, so its field is at 0x1001C, and 0x1000 is written as 0x1000 − 0x1001C.
        put32(frame, std::uint32_t(std::int32_t(code - (kFrameAddress + frame.size()))));
        put32(frame, length);
        frame.push_back(0);   // no augmentation data
        while ((frame.size() - at) % 8 != 4)
            frame.push_back(0);
        patch32(frame, at, std::uint32_t(frame.size() - at - 4));
        return at;
    }

    // The search table, one line per (code, entry offset), in code order.
    void table(const std::vector<std::pair<std::uint64_t, std::size_t>>& lines)
    {
        // This zero length ends the scan over the entries, so no entry() may follow table().
        put32(frame, 0);   // the section's end
        // Decoded by Reader: version 1, a frame pointer that is pc-relative signed 32-bit, an
        // absolute unsigned 32-bit count, and table lines that are signed 32-bit and relative to
        // the header's address.
        hdr = {1, 0x1b, 0x03, 0x3b};
        // The frame pointer's field is at kHdrAddress+4, so it stores the distance from there to
        // .eh_frame.
        put32(hdr, std::uint32_t(std::int32_t(kFrameAddress - (kHdrAddress + hdr.size()))));
        put32(hdr, std::uint32_t(lines.size()));
        for (const auto& [code, at] : lines) {
            // Both columns count from the header's start: the code address, and the entry's load
            // address in .eh_frame.
            put32(hdr, std::uint32_t(std::int32_t(code - kHdrAddress)));
            put32(hdr, std::uint32_t(std::int32_t(kFrameAddress + at - kHdrAddress)));
        }
    }

    std::vector<std::string> shadowed() const
    {
        return unwind::shadowedEntries({hdr.data(), hdr.size(), kHdrAddress},
                                       {frame.data(), frame.size(), kFrameAddress});
    }

private:
    std::vector<std::uint8_t> frame, hdr;
    std::size_t cie = 0;

    static void put32(std::vector<std::uint8_t>& v, std::uint32_t x)
    {
        v.resize(v.size() + 4);
        std::memcpy(v.data() + v.size() - 4, &x, 4);
    }
    static void patch32(std::vector<std::uint8_t>& v, std::size_t at, std::uint32_t x)
    {
        std::memcpy(v.data() + at, &x, 4);
    }
};

TEST(UnwindTables, AnEntryLeadingToAnEmptyOneWhereARealOneStartsIsFound)
{
    // Both entries start at 0x1000, and the longest there is 0x40, so only a line leading to the
    // empty one is reported.
    for (const bool toEmpty : {true, false}) {
        SCOPED_TRACE(toEmpty ? "table leads to the empty entry" : "table leads to the real entry");
        Tables t;
        const std::size_t empty = t.entry(0x1000, 0);
        const std::size_t real = t.entry(0x1000, 0x40);
        const std::size_t other = t.entry(0x2000, 0x10);
        t.table({{0x1000, toEmpty ? empty : real}, {0x2000, other}});
        const auto found = t.shadowed();
        ASSERT_EQ(found.size(), toEmpty ? 1u : 0u);
        if (toEmpty)
            EXPECT_NE(found[0].find("0x1000"), std::string::npos) << found[0];
    }
}

TEST(UnwindTables, AnEmptyEntryAloneAtItsAddressIsNoFault)
{
    // Nothing longer starts at 0x1000, so the empty entry shadows nothing.
    Tables t;
    const std::size_t empty = t.entry(0x1000, 0);
    const std::size_t other = t.entry(0x2000, 0x10);
    t.table({{0x1000, empty}, {0x2000, other}});
    EXPECT_TRUE(t.shadowed().empty());
}

// Every program the build makes, as listed by the build.
std::vector<std::string> builtPrograms()
{
    // One path per line, with blank lines skipped; a missing list file gives an empty list, which
    // the test below rejects.
    std::vector<std::string> programs;
    std::ifstream list(CORVANTIS_PROGRAMS_LIST);
    for (std::string line; std::getline(list, line);)
        if (!line.empty())
            programs.push_back(line);
    return programs;
}

TEST(UnwindTables, NoBuiltProgramLooksUpCodeInAnEmptyEntry)
{
    const auto programs = builtPrograms();
    ASSERT_FALSE(programs.empty()) << "no list of programs at " << CORVANTIS_PROGRAMS_LIST;
    bool sawTheProgram = false;
    for (const std::string& path : programs) {
        SCOPED_TRACE(path);
        // Listed paths that do not exist are skipped.
        if (!std::ifstream(path))
            continue;   // a program this build was not asked for
        // The main program must be among the files checked, so a run that skips every listed path
        // still fails.
        if (path.ends_with("/corvantis"))
            sawTheProgram = true;
        std::vector<std::string> found;
        ASSERT_NO_THROW(found = unwind::shadowedEntriesOfFile(path));
        // Each shadowed line becomes a failure of its own, naming its address.
        for (const std::string& f : found)
            ADD_FAILURE() << f;
    }
    EXPECT_TRUE(sawTheProgram);
}

} // namespace
