/*
 * Checks a 64-bit ELF program's unwind search table (.eh_frame_hdr) against its unwind entries
 * (.eh_frame). shadowedEntries first walks every entry in .eh_frame and keeps the longest code
 * length that starts at each address. It then decodes each search table line, reads the entry that
 * line points to, and reports the line when that entry covers zero bytes while another entry at
 * the same start address covers more. Reader is a bounds-checked cursor over one Section that
 * decodes LEB128, NUL-terminated strings and encoded pointers. entryEncoding reads a common entry
 * only to learn the pointer encoding of its entries. Every format error ends in a
 * std::runtime_error thrown by unreadable.
 */
#include "UnwindTables.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace unwind {
namespace {

// Pointer encodings of the unwind tables (the DW_EH_PE_* values).
constexpr std::uint8_t kOmit = 0xff;
constexpr std::uint8_t kFormat = 0x0f;
constexpr std::uint8_t kApplication = 0x70;
constexpr std::uint8_t kPcRel = 0x10;
constexpr std::uint8_t kDataRel = 0x30;

// Every parsing failure passes through here, so all of them share one exception type and prefix.
[[noreturn]] void unreadable(const std::string& why)
{
    throw std::runtime_error("unwind table: " + why);
}

// A cursor that keeps its own offset; address() is the load address of the cursor, which
// pc-relative values are counted from.
class Reader {
public:
    Reader(const Section& s, std::size_t at) : s_(s), at_(at) {}

    std::size_t offset() const { return at_; }
    std::uint64_t address() const { return s_.address + at_; }
    void seek(std::size_t at) { at_ = at; }

    // The bounds check runs before the copy, so a truncated section throws instead of being read
    // past; memcpy allows unaligned reads in host byte order.
    template <typename T> T fixed()
    {
        if (at_ + sizeof(T) > s_.size)
            unreadable("entry runs past its section");
        T v;
        std::memcpy(&v, s_.data + at_, sizeof(T));
        at_ += sizeof(T);
        return v;
    }
    // Low groups come first, seven bits per byte, and a clear top bit ends the number: the bytes
    // 0xe5 0x8e 0x26 give 101 + 14·128 + 38·16384 = 624485. Bits past 64 are dropped, but their
    // bytes are still consumed.
    std::uint64_t uleb()
    {
        std::uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            const auto b = fixed<std::uint8_t>();
            if (shift < 64)
                v |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
    }
    // Bit 0x40 of the last byte carries the sign: the single byte 0x78 gives 120, and because that
    // bit is set 128 is subtracted, giving −8.
    std::int64_t sleb()
    {
        std::int64_t v = 0;
        int shift = 0;
        std::uint8_t b;
        do {
            b = fixed<std::uint8_t>();
            if (shift < 64)
                v |= std::int64_t(b & 0x7f) << shift;
            shift += 7;
        } while (b & 0x80);
        if (shift < 64 && (b & 0x40))
            v |= -(std::int64_t(1) << shift);
        return v;
    }
    // Reads up to the NUL and consumes it; a string with no NUL before the section ends throws.
    std::string text()
    {
        std::string t;
        for (char c; (c = char(fixed<std::uint8_t>())) != 0;)
            t += c;
        return t;
    }
    // A value in the given encoding; `base` is the address data-relative values count from.
    std::uint64_t encoded(std::uint8_t enc, std::uint64_t base, bool applied = true)
    {
        // The address is taken before the read, so pc-relative values count from the start of
        // their own field.
        const std::uint64_t here = address();
        std::uint64_t v;
        switch (enc & kFormat) {
        case 0x00: v = fixed<std::uint64_t>(); break;
        case 0x01: v = uleb(); break;
        case 0x02: v = fixed<std::uint16_t>(); break;
        case 0x03: v = fixed<std::uint32_t>(); break;
        case 0x04: v = fixed<std::uint64_t>(); break;
        case 0x09: v = std::uint64_t(sleb()); break;
        case 0x0a: v = std::uint64_t(std::int64_t(fixed<std::int16_t>())); break;
        case 0x0b: v = std::uint64_t(std::int64_t(fixed<std::int32_t>())); break;
        case 0x0c: v = std::uint64_t(fixed<std::int64_t>()); break;
        default: unreadable("unknown pointer encoding " + std::to_string(enc));
        }
        if (!applied)
            return v;
        switch (enc & kApplication) {
        case 0x00: return v;
        case kPcRel: return v + here;
        case kDataRel: return v + base;
        default: unreadable("unknown pointer application " + std::to_string(enc));
        }
    }

private:
    const Section& s_;
    std::size_t at_;
};

// An unwind entry's first code address and the number of bytes it covers.
struct Entry {
    std::uint64_t begin = 0;
    std::uint64_t length = 0;
};

// The pointer encoding of the entries under the common entry at `at`.
std::uint8_t entryEncoding(const Section& frame, std::size_t at)
{
    Reader r(frame, at);
    std::uint64_t length = r.fixed<std::uint32_t>();
    if (length == 0xffffffff)
        length = r.fixed<std::uint64_t>();
    if (r.fixed<std::uint32_t>() != 0)
        unreadable("an entry's common entry is not one");
    const auto version = r.fixed<std::uint8_t>();
    const std::string augmentation = r.text();
    // The fields are skipped in order because their sizes depend on the version: version 4 and
    // later adds two bytes, and version 1 stores the return column in one byte instead of ULEB.
    if (version >= 4)
        r.fixed<std::uint16_t>();   // address and segment sizes
    r.uleb();                       // code alignment
    r.sleb();                       // data alignment
    if (version == 1)
        r.fixed<std::uint8_t>();
    else
        r.uleb();                   // return address column
    // Without a 'z' augmentation there is no encoding byte, and 0 is returned: absolute 8-byte
    // pointers.
    if (augmentation.empty() || augmentation[0] != 'z')
        return 0;
    // This skips the length of the augmentation data; the letters are then walked in order, each
    // consuming its data, until 'R' yields the encoding.
    r.uleb();
    for (char c : augmentation.substr(1)) {
        switch (c) {
        case 'R': return r.fixed<std::uint8_t>();
        case 'L': r.fixed<std::uint8_t>(); break;
        // The personality pointer is decoded only to move past it, in the encoding its own byte
        // gives.
        case 'P': r.encoded(r.fixed<std::uint8_t>(), 0); break;
        case 'S':
        case 'B': break;
        // An unknown letter gives up with encoding 0, because the size of its data is unknown.
        default: return 0;
        }
    }
    return 0;
}

// The entry (not a common entry) at `at`, or nothing.
bool readEntry(const Section& frame, std::size_t at, Entry& out, std::size_t* next = nullptr)
{
    // The cursor always starts at an entry's length field.
    Reader r(frame, at);
    std::uint64_t length = r.fixed<std::uint32_t>();
    if (length == 0xffffffff)
        length = r.fixed<std::uint64_t>();
    const std::size_t body = r.offset();
    // `next` is the offset just past this entry; a zero length marks the section's end and sends
    // the scan to frame.size.
    if (next)
        *next = length == 0 ? frame.size : body + length;
    if (length == 0)
        return false;
    const std::size_t idAt = r.offset();
    const auto cieOffset = r.fixed<std::uint32_t>();
    // A zero ID means the record is a common entry, not a code entry.
    if (cieOffset == 0)
        return false;
    // The ID counts back from its own position to the common entry; a larger value would point
    // before the section's start.
    if (cieOffset > idAt)
        unreadable("an entry's common entry lies before its section");
    const std::uint8_t enc = entryEncoding(frame, idAt - cieOffset);
    out.begin = r.encoded(enc, 0);
    // The length uses only the size bits of the encoding and is never made relative.
    out.length = r.encoded(enc & kFormat, 0, false);
    return true;
}

std::string hex(std::uint64_t v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
    return buf;
}

} // namespace

// The whole section is scanned first so that any entry can be compared with every other entry at
// its address; map::operator[] starts a new address at 0.
std::vector<std::string> shadowedEntries(const Section& hdr, const Section& frame)
{
    // the longest entry starting at each address
    std::map<std::uint64_t, std::uint64_t> longest;
    for (std::size_t at = 0; at < frame.size;) {
        std::size_t next = 0;
        Entry e;
        if (readEntry(frame, at, e, &next))
            longest[e.begin] = std::max(longest[e.begin], e.length);
        at = next;
    }

    Reader r(hdr, 0);
    // The header is a version byte that must be 1, then the encodings of the frame pointer, the
    // count and the table lines.
    if (r.fixed<std::uint8_t>() != 1)
        unreadable("unknown search table version");
    const auto framePtrEnc = r.fixed<std::uint8_t>();
    const auto countEnc = r.fixed<std::uint8_t>();
    const auto tableEnc = r.fixed<std::uint8_t>();
    // The frame pointer is decoded only to step past it; data-relative values count from the
    // header's own address.
    r.encoded(framePtrEnc, hdr.address);
    // An omitted count or table means there is nothing to check.
    if (countEnc == kOmit || tableEnc == kOmit)
        return {};
    const std::uint64_t count = r.encoded(countEnc, hdr.address);

    std::vector<std::string> found;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t begin = r.encoded(tableEnc, hdr.address);
        const std::uint64_t entryAddress = r.encoded(tableEnc, hdr.address);
        // Each line gives a code address and the load address of an entry, which must fall inside
        // .eh_frame before being turned into an offset.
        if (entryAddress < frame.address || entryAddress >= frame.address + frame.size)
            unreadable("a search table entry leads outside the unwind entries");
        Entry e;
        if (!readEntry(frame, std::size_t(entryAddress - frame.address), e))
            unreadable("a search table entry leads to no entry");
        const auto it = longest.find(e.begin);
        // An empty entry is reported only when some entry at the same start is longer; an empty
        // entry alone at its address passes.
        if (e.length == 0 && it != longest.end() && it->second > 0)
            found.push_back("code at " + hex(begin) + " (" + hex(it->second) +
                            " bytes) is looked up in an empty unwind entry");
    }
    return found;
}

// The whole file is read into memory, and each Section points into that buffer, which lives until
// shadowedEntries returns.
std::vector<std::string> shadowedEntriesOfFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < sizeof(Elf64_Ehdr) || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0 ||
        file[EI_CLASS] != ELFCLASS64)
        throw std::runtime_error(path + " is not a 64-bit ELF file");
    Elf64_Ehdr eh;
    std::memcpy(&eh, file.data(), sizeof eh);
    // A section header lies at e_shoff plus index times e_shentsize, and is checked against the
    // file size before it is copied.
    auto header = [&](unsigned i) {
        Elf64_Shdr sh;
        const std::size_t at = eh.e_shoff + std::size_t(i) * eh.e_shentsize;
        if (at + sizeof sh > file.size())
            throw std::runtime_error(path + ": section header past the end of the file");
        std::memcpy(&sh, file.data() + at, sizeof sh);
        return sh;
    };
    const Elf64_Shdr names = header(eh.e_shstrndx);
    Section hdr, frame;
    for (unsigned i = 0; i < eh.e_shnum; ++i) {
        const Elf64_Shdr sh = header(i);
        // NOBITS sections, sections running past the file and name offsets past the name table are
        // skipped; if a name appears twice, the later section wins.
        if (sh.sh_type == SHT_NOBITS || sh.sh_offset + sh.sh_size > file.size() || sh.sh_name >= names.sh_size)
            continue;
        const char* name = reinterpret_cast<const char*>(file.data() + names.sh_offset + sh.sh_name);
        Section s{file.data() + sh.sh_offset, std::size_t(sh.sh_size), sh.sh_addr};
        if (std::strcmp(name, ".eh_frame_hdr") == 0)
            hdr = s;
        else if (std::strcmp(name, ".eh_frame") == 0)
            frame = s;
    }
    // A file lacking either section gives an empty list rather than an error.
    if (!hdr.data || !frame.data)
        return {};
    return shadowedEntries(hdr, frame);
}

} // namespace unwind
