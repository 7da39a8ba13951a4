#include "core/db/Internal.h"

#include <QRegularExpression>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <unordered_set>

namespace db {

namespace {

bool startsWithKeyword(const QString& text, QLatin1StringView word)
{
    if (!text.startsWith(word, Qt::CaseInsensitive))
        return false;
    return text.size() == word.size() || !(text[word.size()].isLetterOrNumber() || text[word.size()] == u'_');
}

// A plain SELECT ... FROM one table [alias] [WHERE ...] [ORDER BY ...]: the shape a
// recordset can write back by row id. Gives the table and where the select list ends.
bool plainSingleTable(const QString& sql, QString& table, qsizetype& listEnd)
{
    static const QRegularExpression shape(
        QStringLiteral(R"(^\s*select\s+(?!distinct\b|all\b)(.+?)\s+from\s+(\[[^\]]+\]|[A-Za-z_][A-Za-z0-9_]*))"
                       R"((?:\s+(?:as\s+)?(?!where\b|order\b|limit\b)[A-Za-z_][A-Za-z0-9_]*)?)"
                       R"(\s*(?:(?:where|order\s+by|limit)\b.*)?;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression several(
        QStringLiteral(R"(\b(join|group\s+by|union|having|intersect|except)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = shape.match(sql);
    if (!m.hasMatch() || several.match(sql).hasMatch())
        return false;
    table = m.captured(2);
    if (table.startsWith(QLatin1Char('[')))
        table = table.mid(1, table.size() - 2);
    listEnd = m.capturedEnd(1);
    return true;
}

// Stores an integer, refusing what a Long column cannot hold.
Value longValue(double d, const ColumnDef& def)
{
    const double r = std::nearbyint(d);   // halves to even
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0)
        throw Error(FieldFault{FieldFault::TooLarge, def.name, 0, {}, false});
    return Value(static_cast<long long>(r));
}

[[noreturn]] void notANumber(const ColumnDef& def, const Value& v)
{
    throw Error(FieldFault{FieldFault::NotANumber, def.name, 0, v.toString(), true});
}

} // namespace

Value convertForColumn(const Value& v, const ColumnDef& def)
{
    if (v.isNull())
        return v;
    switch (def.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        return v.type() == Value::Text ? v : Value(v.toString());
    case ColumnType::Long:
        switch (v.type()) {
        case Value::Integer: return longValue(static_cast<double>(v.integerValue()), def);
        case Value::Real: return longValue(v.realValue(), def);
        case Value::Bool: return Value(v.boolValue() ? 1 : 0);
        case Value::Text: {
            double d;
            if (!parseWholeNumber(v.textValue(), d))
                notANumber(def, v);
            return longValue(d, def);
        }
        default: notANumber(def, v);
        }
    case ColumnType::Double:
        switch (v.type()) {
        case Value::Integer: return Value(static_cast<double>(v.integerValue()));
        case Value::Real: return v;
        case Value::Bool: return Value(v.boolValue() ? 1.0 : 0.0);
        case Value::Text: {
            double d;
            if (!parseWholeNumber(v.textValue(), d))
                notANumber(def, v);
            return Value(d);
        }
        default: notANumber(def, v);
        }
    case ColumnType::YesNo:
        switch (v.type()) {
        case Value::Bool: return v;
        case Value::Integer:
        case Value::Real: return Value(v.toDouble() != 0);
        case Value::Text: {
            const QString t = v.textValue().trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
                return Value(true);
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
                || t.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
                return Value(false);
            double d;
            if (parseWholeNumber(t, d))
                return Value(d != 0);
            break;
        }
        default: break;
        }
        throw Error(FieldFault{FieldFault::NotAYesNo, def.name, 0, v.toString(), true});
    case ColumnType::Date:
        if (v.type() == Value::Date)
            return v;
        if (v.type() == Value::Text) {
            QDate d;
            QTime t;
            if (parseDateText(v.textValue(), d, t))
                return Value(d, t);
        }
        throw Error(FieldFault{FieldFault::NotADate, def.name, 0, v.toString(), true});
    }
    return v;
}

// Memory for held rows, in pieces of one size. A closed recordset gives its pieces
// back for the next one, up to a few: a window reading small row sets again and again
// takes them without asking the allocator, while a large read's memory goes back to the
// system as the read ends, instead of staying idle out of every later window's and
// report's reach for the rest of the run. The pools keep 4 MB idle at most, 2 MB each.
template <class Kind> class Pool {
public:
    static void* take()
    {
        {
            std::lock_guard lock(mutex());
            auto& free = pieces();
            if (!free.empty()) {
                void* p = free.back();
                free.pop_back();
                return p;
            }
        }
        return Kind::make();
    }

    static void give(void* p)
    {
        {
            std::lock_guard lock(mutex());
            auto& free = pieces();
            if (free.size() < Kind::kKept) {
                free.push_back(p);
                return;
            }
        }
        Kind::drop(p);
    }

private:
    // Never destroyed: a recordset held by a static object may close after them.
    static std::mutex& mutex()
    {
        static auto* m = new std::mutex;
        return *m;
    }
    static std::vector<void*>& pieces()
    {
        static auto* free = new std::vector<void*>;
        return *free;
    }
};

struct Chunks {
    static constexpr size_t kSize = 64 * 1024;
    static constexpr size_t kKept = 32; // 2 MB at most kept unused: the chunks one row store takes
    static void* make() { return ::operator new(kSize); }
    static void drop(void* p) { ::operator delete(p); }
};

// A large read's memory, asked for in huge pages where the system has them, so that
// it faults in a page per two megabytes rather than per four kilobytes. Mapped apart
// from the allocator's heap: one dropped is unmapped at once, and the allocator does
// not take its size as a reason to keep large blocks of its own from then on.
struct Arenas {
    static constexpr size_t kSize = 2 * 1024 * 1024;
    static constexpr size_t kKept = 1; // 2 MB at most kept unused
    static void* make()
    {
        // twice the size mapped, then cut down to the aligned arena inside it
        const size_t span = 2 * kSize;
        void* m = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(m);
        const std::uintptr_t aligned = (start + kSize - 1) & ~std::uintptr_t(kSize - 1);
        if (aligned > start)
            munmap(m, aligned - start);
        if (start + span > aligned + kSize)
            munmap(reinterpret_cast<void*>(aligned + kSize), start + span - aligned - kSize);
        void* a = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
        madvise(a, kSize, MADV_HUGEPAGE);
#endif
        return a;
    }
    static void drop(void* p) { munmap(p, kSize); }
};

struct ChunkPool : Pool<Chunks> {
    static constexpr size_t kChunk = Chunks::kSize;
};
using ArenaPool = Pool<Arenas>;

// The rows a recordset holds, kept compact: a 16-byte head (row id, state) and one
// 16-byte cell per value, texts as UTF-8 in blocks of their own. Values are made when
// a field is read, as a forward-only recordset makes them; nothing held ever moves,
// and no list of rows grows by copying itself into fresh memory.
class RowStore {
public:
    struct Head {
        long long rowid = 0;
        bool deleted = false;
        bool stale = false;      // written by us: read again when next looked at
    };

    struct Cell {
        union {
            long long i;
            double d;
            const char* p;
        };
        int len;
        int type;   // SQLite's storage class
    };

    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore() { clear(); }

    static_assert(sizeof(Head) == 16 && sizeof(Cell) == 16);

    void setColumns(size_t n)
    {
        clear();
        slot_ = n + 1;
        perBlock_ = std::max<size_t>(1, ChunkPool::kChunk / (slot_ * sizeof(Cell)));
    }

    size_t size() const { return count_; }

    void clear()
    {
        for (Block& b : blocks_)
            b.release();
        for (Block& b : texts_)
            b.release();
        blocks_.clear();
        texts_.clear();
        for (void* a : arenas_)
            ArenaPool::give(a);
        arenas_.clear();
        arenaLeft_ = 0;
        pooledTaken_ = 0;
        count_ = 0;
        textUsed_ = textRoom_ = 0;
    }

    Head& head(size_t r) { return *std::launder(reinterpret_cast<Head*>(slot(r))); }
    const Head& head(size_t r) const { return *std::launder(reinterpret_cast<const Head*>(slot(r))); }
    Cell* row(size_t r) { return slot(r) + 1; }

    // Room for one more row; its cells are written by store() before anything reads
    // them (a row we wrote ourselves is stale and read again first).
    Cell* append(long long rowid, bool stale)
    {
        if (count_ % perBlock_ == 0)
            pushBlock(blocks_, perBlock_ * slot_ * sizeof(Cell));
        Cell* at = slot(count_++);
        new (at) Head{rowid, false, stale};
        return at + 1;
    }

    // Copies column i of the statement's current row into cell.
    void store(Cell& cell, sqlite3_stmt* s, int i)
    {
        cell.type = sqlite3_column_type(s, i);
        switch (cell.type) {
        case SQLITE_NULL: break;
        case SQLITE_INTEGER: cell.i = sqlite3_column_int64(s, i); break;
        case SQLITE_FLOAT: cell.d = sqlite3_column_double(s, i); break;
        default: {
            cell.type = SQLITE_TEXT;
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
            const int n = sqlite3_column_bytes(s, i);
            cell.p = copyText(p, n);
            cell.len = n;
        }
        }
    }

    static Value value(const Cell& cell, ReadKind kind)
    {
        switch (cell.type) {
        case SQLITE_NULL: return Value();
        case SQLITE_INTEGER: return kind == ReadKind::Bool ? Value(cell.i != 0) : Value(cell.i);
        case SQLITE_FLOAT: return kind == ReadKind::Bool ? Value(cell.d != 0) : Value(cell.d);
        default: return textValue(cell.p, cell.len, kind);
        }
    }

private:
    Cell* slot(size_t r) const { return static_cast<Cell*>(blocks_[r / perBlock_].p) + (r % perBlock_) * slot_; }

    // A pool chunk; past the first few, a slice of an arena this store holds until it
    // is cleared; or memory of its own when more is needed than a chunk holds.
    struct Block {
        enum Kind { Pooled, Sliced, Own };
        void* p = nullptr;
        Kind kind = Own;

        void release()
        {
            if (kind == Pooled)
                ChunkPool::give(p);
            else if (kind == Own)
                ::operator delete(p);
            p = nullptr;
        }
    };

    static constexpr size_t kPooledPerStore = 32;

    Block block(size_t bytes)
    {
        if (bytes > ChunkPool::kChunk)
            return {::operator new(bytes), Block::Own};
        if (pooledTaken_ < kPooledPerStore) {
            ++pooledTaken_;
            return {ChunkPool::take(), Block::Pooled};
        }
        if (arenaLeft_ < ChunkPool::kChunk) {
            if (arenas_.size() == arenas_.capacity())
                arenas_.reserve(std::max<size_t>(8, 2 * arenas_.capacity()));
            void* a = ArenaPool::take();
            arenas_.push_back(a);
            arenaNext_ = static_cast<char*>(a);
            arenaLeft_ = Arenas::kSize;
        }
        void* p = arenaNext_;
        arenaNext_ += ChunkPool::kChunk;
        arenaLeft_ -= ChunkPool::kChunk;
        return {p, Block::Sliced};
    }

    // The vector grows before the block is taken, so a failed growth leaks nothing.
    void pushBlock(std::vector<Block>& to, size_t bytes)
    {
        if (to.size() == to.capacity())
            to.reserve(std::max<size_t>(8, 2 * to.capacity()));
        to.push_back(block(bytes));
    }

    const char* copyText(const char* p, int n)
    {
        const size_t len = static_cast<size_t>(n);
        if (len == 0)
            return ""; // no block may exist yet
        if (textUsed_ + len > textRoom_) {
            const size_t room = std::max<size_t>(ChunkPool::kChunk, len);
            pushBlock(texts_, room);
            textRoom_ = room;
            textUsed_ = 0;
        }
        char* out = static_cast<char*>(texts_.back().p) + textUsed_;
        std::memcpy(out, p, len);
        textUsed_ += len;
        return out;
    }

    size_t slot_ = 1;   // cells per row, the head included
    size_t perBlock_ = ChunkPool::kChunk / sizeof(Cell);
    size_t count_ = 0;
    std::vector<Block> blocks_;
    std::vector<Block> texts_;
    std::vector<void*> arenas_;
    char* arenaNext_ = nullptr;
    size_t arenaLeft_ = 0;
    size_t pooledTaken_ = 0;
    size_t textUsed_ = 0;
    size_t textRoom_ = 0;
};

struct Recordset::Impl {
    using Row = RowStore::Head;
    enum class Edit { None, Adding, Changing };

    Connection* conn;
    Connection::Impl* ci = nullptr;
    bool open = false;
    bool closedWithConnection = false;
    Mode mode = Auto;

    Statement* select = nullptr;     // until every row is read; ForwardOnly throughout
    std::vector<ColumnInfo> cols;    // the visible columns
    int rowidAt = -1;                // editable: the result column of the row id, after the visible ones
    QString table;                   // editable: the table written to
    mutable int hint = 0;            // where the next name lookup starts

    // The rows are read in batches as the walk reaches them, and kept: a row is
    // stored while it is still in the cache, and read once. Anything else done on the
    // connection that could change the table reads the rest first, so the row set is
    // the one there was when the first row was read.
    bool started = false;            // the first batch is read
    bool more = false;               // the select has rows not read yet
    RowStore vals;                   // every row read, its values and state
    long long cur = -1;
    long long live = 0;
    // The current row's cells once checked, while nothing is written: a walk reading
    // many fields of a row finds them without the checks and the block arithmetic.
    long long cellsRow = -2;         // -2: none (cur is -1 before the first row)
    const RowStore::Cell* cells = nullptr;
    std::vector<long long> addedEarly;   // added before the rows were read
    std::unordered_set<long long> early; // the same, while the first read skips them
    // The rest of the rows could not be read (perhaps while reading them for another
    // statement): every later walk says so instead of ending early.
    std::optional<Error> readFailure;
    bool currentIsAdded = false;

    bool fwdRow = false;
    bool fwdMoved = false;

    Edit edit = Edit::None;
    std::vector<Value> buffer;
    std::vector<char> dirty;
    Statement* insertSt = nullptr;
    std::vector<char> insertMask;    // the columns insertSt writes
    Statement* reloadSt = nullptr;

    explicit Impl(Connection& c) : conn(&c) {}

    [[noreturn]] Q_DECL_COLD_FUNCTION void throwClosed() const
    {
        throw Error(ErrRecordsetClosed, closedWithConnection ? QStringLiteral("The recordset was closed with its connection.")
                                                             : QStringLiteral("The recordset is not open."));
    }

    void checkOpen() const
    {
        if (!open)
            throwClosed();
    }

    void checkEditable() const
    {
        checkOpen();
        if (mode != Editable)
            throw Error(ErrNotEditable, QStringLiteral("The rows of this recordset cannot be changed."));
    }

    void checkIndex(int i) const
    {
        if (i < 0 || i >= static_cast<int>(cols.size()))
            throw Error(ErrUnknownField, QStringLiteral("The recordset has no field number %1.").arg(i));
    }

    // The field a C-string name denotes: the one after the last found first, as
    // fields are mostly read in order.
    int indexOf(const char* name) const
    {
        const size_t len = std::strlen(name);
        if (hint < static_cast<int>(cols.size()) && sameNameCI(cols[hint].lowerName, cols[hint].foldMask, name, len))
            return found(hint);
        return searchFor(name, len);
    }

    Q_NEVER_INLINE int searchFor(const char* name, size_t len) const
    {
        const int n = static_cast<int>(cols.size());
        for (int i = 0; i < n; ++i) {
            if (sameNameCI(cols[i].lowerName, cols[i].foldMask, name, len))
                return found(i);
        }
        // names that are not plain ASCII: compare as Unicode
        const QString q = QString::fromUtf8(name);
        for (int i = 0; i < n; ++i) {
            if (cols[i].name.compare(q, Qt::CaseInsensitive) == 0)
                return found(i);
        }
        return -1;
    }

    int found(int i) const
    {
        hint = i + 1 < static_cast<int>(cols.size()) ? i + 1 : 0;
        return i;
    }

    int indexOf(const QString& name) const
    {
        const int n = static_cast<int>(cols.size());
        for (int k = 0; k < n; ++k) {
            int i = hint + k;
            if (i >= n)
                i -= n;
            if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                hint = i + 1 < n ? i + 1 : 0;
                return i;
            }
        }
        return -1;
    }

    [[noreturn]] static Q_DECL_COLD_FUNCTION void throwUnknown(const QString& name)
    {
        throw Error(ErrUnknownField, QStringLiteral("The recordset has no field %1.").arg(name));
    }

    template <class Name> int require(const Name& name) const
    {
        checkOpen();
        const int i = indexOf(name);
        if (i < 0)
            throwUnknown(QString(name));
        return i;
    }

    // The value of field i (known to exist) of the current row.
    Value valueAt(int index)
    {
        if (mode == ForwardOnly) {
            if (!fwdRow)
                throw Error(ErrNoCurrentRow, QStringLiteral("There is no current row."));
            return readColumn(select->stmt, index, cols[index].kind);
        }
        if (edit == Edit::None && cur == cellsRow)
            return RowStore::value(cells[index], cols[index].kind);
        if (edit == Edit::Adding)
            return buffer[index];
        if (edit == Edit::Changing && dirty[index])
            return buffer[index];
        return RowStore::value(currentCells()[index], cols[index].kind);
    }

    void releaseAll()
    {
        if (ci) {
            ci->release(select);
            ci->release(insertSt);
            ci->release(reloadSt);
        }
        select = insertSt = reloadSt = nullptr;
    }

    void unregister()
    {
        if (!ci)
            return;
        auto& list = ci->recordsets;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it == this) {
                list.erase(it);
                break;
            }
        }
    }

    void reset()
    {
        forgetCells();
        cols.clear();
        vals.clear();
        addedEarly.clear();
        early.clear();
        buffer.clear();
        dirty.clear();
        insertMask.clear();
        started = more = false;
        readFailure.reset();
        cur = -1;
        live = 0;
        rowidAt = -1;
        hint = 0;
        currentIsAdded = false;
        fwdRow = fwdMoved = false;
        edit = Edit::None;
        table.clear();
    }

    void doClose(bool byConnection)
    {
        if (!open)
            return;
        releaseAll();
        unregister();
        reset();
        ci = nullptr;
        open = false;
        closedWithConnection = byConnection;
    }

    // --- rows

    void firstLive()
    {
        cur = 0;
        while (have(cur) && vals.head(static_cast<size_t>(cur)).deleted)
            ++cur;
        if (!have(cur))
            cur = live == 0 ? -1 : rowCount();
    }

    static constexpr int kBatch = 1024;

    // Reads the first batch of rows (every row when rows were added before).
    void ensureLoaded()
    {
        if (readFailure)
            throw *readFailure;
        if (started || mode == ForwardOnly)
            return;
        started = more = true;
        const bool addedFirst = !addedEarly.empty();
        early.insert(addedEarly.begin(), addedEarly.end());
        do
            readBatch();
        while (more && addedFirst);
        if (more)
            ci->readRestWhenIdle();
        if (currentIsAdded && addedFirst)
            cur = rowCount() - 1;
        else
            firstLive();
        currentIsAdded = false;
    }

    // Reads up to row i; false when there are fewer rows. Rows before the first are
    // always there.
    bool have(long long i)
    {
        if (readFailure)
            throw *readFailure;
        while (more && i >= rowCount())
            readBatch();
        return i < rowCount();
    }

    long long rowCount() const { return static_cast<long long>(vals.size()); }

    // Reads every row not read yet: before the table can change.
    void readAll()
    {
        if (readFailure)
            throw *readFailure;
        while (more)
            readBatch();
    }

    void readBatch()
    {
        const int n = static_cast<int>(cols.size());
        sqlite3_stmt* s = select->stmt;
        int rc = SQLITE_ROW;
        for (int k = 0; k < kBatch; ++k) {
            rc = sqlite3_step(s);
            if (rc != SQLITE_ROW)
                break;
            long long rowid = 0;
            if (rowidAt >= 0) {
                rowid = sqlite3_column_int64(s, rowidAt);
                // a row added before the first read is in the select too
                if (!early.empty() && early.count(rowid))
                    continue;
            }
            RowStore::Cell* out = vals.append(rowid, false);
            for (int i = 0; i < n; ++i)
                vals.store(out[i], s, i);
            ++live;
        }
        if (rc == SQLITE_ROW)
            return;
        more = false;
        if (rc != SQLITE_DONE) {
            forgetCells();
            vals.clear();
            live = 0;
            cur = -1;
            const int code = sqlite3_reset(s);
            ci->release(select);
            select = nullptr;
            readFailure = sqliteError(ci->db, code);
            ci->noteFailure();
            throw *readFailure;
        }
        ci->release(select);
        select = nullptr;
        for (long long id : addedEarly) {
            vals.append(id, true);
            ++live;
        }
        addedEarly.clear();
        early.clear();
    }

    bool onRow() const
    {
        return cur >= 0 && cur < rowCount() && !vals.head(static_cast<size_t>(cur)).deleted;
    }

    // The current row's cells (read again first when we wrote the row).
    const RowStore::Cell* currentCells()
    {
        currentRow();
        cells = vals.row(static_cast<size_t>(cur));
        cellsRow = cur;
        return cells;
    }

    void forgetCells()
    {
        cellsRow = -2;
        cells = nullptr;
    }

    Row& currentRow()
    {
        ensureLoaded();
        if (cur >= 0 && cur < rowCount() && vals.head(static_cast<size_t>(cur)).deleted)
            throw Error(ErrNoCurrentRow, QStringLiteral("The current row has been deleted."));
        if (!onRow())
            throw Error(ErrNoCurrentRow, QStringLiteral("There is no current row."));
        Row& r = vals.head(static_cast<size_t>(cur));
        if (r.stale)
            reload(r, static_cast<size_t>(cur));
        if (r.deleted)
            throw Error(ErrNoCurrentRow, QStringLiteral("The current row has been deleted."));
        return r;
    }

    void reload(Row& r, size_t index)
    {
        if (!reloadSt) {
            QStringList names;
            for (const ColumnInfo& c : cols)
                names << quoted(c.originColumn);
            reloadSt = ci->acquire(QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?")
                                       .arg(names.join(QStringLiteral(", ")), quoted(table)));
        }
        sqlite3_stmt* s = reloadSt->stmt;
        sqlite3_bind_int64(s, 1, r.rowid);
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            const int n = static_cast<int>(cols.size());
            RowStore::Cell* out = vals.row(index);
            for (int i = 0; i < n; ++i)
                vals.store(out[i], s, i);
            r.stale = false;
        } else if (rc == SQLITE_DONE) {
            r.deleted = true;       // gone from the table meanwhile
            --live;
        } else {
            const int code = sqlite3_reset(s);
            ci->fail(code);
        }
        sqlite3_reset(s);
    }

    // --- editing

    void writePending()
    {
        if (edit != Edit::None) {
            forgetCells();
            ci->readersReadAll();
        }
        if (edit == Edit::Adding)
            insertRow();
        else if (edit == Edit::Changing)
            updateRow();
    }

    void insertRow()
    {
        const int n = static_cast<int>(cols.size());
        if (!insertSt || dirty != insertMask) {
            ci->release(insertSt);
            insertSt = nullptr;
            QStringList names, marks;
            for (int i = 0; i < n; ++i) {
                if (dirty[i]) {
                    names << quoted(cols[i].originColumn);
                    marks << QStringLiteral("?");
                }
            }
            const QString sql = names.isEmpty()
                                    ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
                                    : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(quoted(table), names.join(QStringLiteral(", ")),
                                               marks.join(QStringLiteral(", ")));
            insertSt = ci->acquire(sql);
            insertMask = dirty;
        }
        int p = 0;
        for (int i = 0; i < n; ++i) {
            if (dirty[i])
                insertSt->bindOne(++p, buffer[i]);
        }
        const int rc = sqlite3_step(insertSt->stmt);
        if (rc != SQLITE_DONE) {
            const int code = sqlite3_reset(insertSt->stmt);
            ci->fail(code);     // the new row stays pending: cancelUpdate drops it
        }
        const long long id = sqlite3_last_insert_rowid(ci->db);
        insertSt->rewind();     // every parameter is bound afresh on the next row
        edit = Edit::None;
        if (started) {
            vals.append(id, true);
            ++live;
            cur = rowCount() - 1;
        } else {
            addedEarly.push_back(id);
            currentIsAdded = true;
        }
    }

    void updateRow()
    {
        Row& r = vals.head(static_cast<size_t>(cur));
        QStringList sets;
        std::vector<const Value*> values;
        for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
            if (dirty[i]) {
                sets << quoted(cols[i].originColumn) + QStringLiteral(" = ?");
                values.push_back(&buffer[i]);
            }
        }
        if (sets.isEmpty()) {
            edit = Edit::None;
            return;
        }
        Statement* st = ci->acquire(QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?")
                                        .arg(quoted(table), sets.join(QStringLiteral(", "))));
        int changed = 0;
        try {
            int p = 0;
            for (const Value* v : values)
                st->bindOne(++p, *v);
            sqlite3_bind_int64(st->stmt, p + 1, r.rowid);
            changed = ci->run(st);
        } catch (...) {
            ci->release(st);
            throw;      // the change stays pending: cancelUpdate drops it
        }
        ci->release(st);
        edit = Edit::None;
        r.stale = true;
        if (changed == 0) {
            r.deleted = true;
            --live;
            throw Error(ErrNoCurrentRow, QStringLiteral("The row was not saved: it is no longer in the table."));
        }
    }
};

void detachRecordset(Recordset::Impl* r)
{
    r->doClose(true);
}

void readRest(Recordset::Impl* r)
{
    r->readAll();
}

Recordset::Recordset(Connection& conn) : d(std::make_unique<Impl>(conn)) {}

Recordset::~Recordset()
{
    d->doClose(false);
}

void Recordset::open(const QString& sqlOrTable, std::initializer_list<Value> params, Mode mode)
{
    open(sqlOrTable, std::vector<Value>(params), mode);
}

void Recordset::open(const QString& sqlOrTable, Mode mode)
{
    open(sqlOrTable, std::vector<Value>(), mode);
}

void Recordset::open(const QString& sqlOrTable, const std::vector<Value>& params, Mode mode)
{
    d->doClose(false);
    d->closedWithConnection = false;
    Connection::Impl* ci = d->conn->impl();
    ci->checkOpen();

    const QString text = sqlOrTable.trimmed();
    const bool isQuery = startsWithKeyword(text, QLatin1StringView("select"))
                         || startsWithKeyword(text, QLatin1StringView("with")) || text.startsWith(QLatin1Char('('));
    QString sql = text;
    QString table;
    if (!isQuery) {
        table = text;
        if (table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']')))
            table = table.mid(1, table.size() - 2);
        if (const TableDef* t = findTable(table))
            table = t->name;
        sql = QStringLiteral("SELECT * FROM %1").arg(quoted(table));
    }

    Statement* st = nullptr;
    Mode effective = mode;
    if (mode == Editable || mode == Auto) {
        // The row id goes last, so that an ORDER BY naming columns by position
        // still counts the query's own columns.
        QString editSql;
        if (!isQuery) {
            editSql = QStringLiteral("SELECT *, _rowid_ FROM %1").arg(quoted(table));
        } else {
            qsizetype at = 0;
            if (plainSingleTable(text, table, at))
                editSql = text.left(at) + QStringLiteral(", _rowid_") + text.mid(at);
        }
        if (!editSql.isEmpty()) {
            try {
                st = ci->acquire(editSql);
            } catch (const Error&) {
                st = nullptr;    // the plain statement below reports the real fault
            }
        }
        if (st) {
            st->describeColumns();
            bool oneTable = st->columns.size() > 1;
            for (size_t i = 0; i + 1 < st->columns.size() && oneTable; ++i) {
                const ColumnInfo& c = st->columns[i];
                if (c.originColumn.isEmpty() || c.originTable.compare(table, Qt::CaseInsensitive) != 0)
                    oneTable = false;
            }
            if (oneTable) {
                table = st->columns[0].originTable;
            } else {
                ci->release(st);
                st = nullptr;
            }
        }
        if (st) {
            effective = Editable;
        } else if (mode == Editable) {
            ci->release(ci->acquire(sql));   // a statement that does not prepare reports its own error
            throw Error(ErrNotEditable,
                        QStringLiteral("The rows of this query cannot be changed: it does not read one table."));
        } else {
            effective = ReadOnly;
        }
    }
    if (!st)
        st = ci->acquire(sql);

    try {
        st->describeColumns();
        st->bind(params.data(), params.size());
    } catch (...) {
        ci->release(st);
        throw;
    }

    d->ci = ci;
    d->mode = effective;
    d->select = st;
    const size_t visible = st->columns.size() - (effective == Editable ? 1 : 0);
    d->rowidAt = effective == Editable ? static_cast<int>(visible) : -1;
    d->cols.assign(st->columns.begin(), st->columns.begin() + static_cast<std::ptrdiff_t>(visible));
    d->vals.setColumns(d->cols.size());
    d->table = effective == Editable ? table : QString();
    d->open = true;
    ci->recordsets.push_back(d.get());

    if (effective == ForwardOnly) {
        const int rc = sqlite3_step(st->stmt);
        if (rc == SQLITE_ROW) {
            d->fwdRow = true;
        } else if (rc == SQLITE_DONE) {
            d->fwdRow = false;
        } else {
            const int code = sqlite3_reset(st->stmt);
            Error e = sqliteError(ci->db, code);
            d->doClose(false);
            throw e;
        }
    }
}

void Recordset::close()
{
    d->doClose(false);
}

bool Recordset::isOpen() const
{
    return d->open;
}

Recordset::Mode Recordset::mode() const
{
    return d->mode;
}

bool Recordset::isEditable() const
{
    return d->open && d->mode == Editable;
}

bool Recordset::eof() const
{
    d->checkOpen();
    if (d->mode == ForwardOnly)
        return !d->fwdRow;
    if (d->edit == Impl::Edit::Adding)
        return false;
    d->ensureLoaded();
    return d->live == 0 || !d->have(d->cur);
}

bool Recordset::bof() const
{
    d->checkOpen();
    if (d->mode == ForwardOnly)
        return !d->fwdRow && !d->fwdMoved;
    if (d->edit == Impl::Edit::Adding)
        return false;
    d->ensureLoaded();
    return d->live == 0 || d->cur < 0;
}

void Recordset::moveNext()
{
    d->checkOpen();
    if (d->mode == ForwardOnly) {
        if (!d->fwdRow)
            throw Error(ErrNoCurrentRow, QStringLiteral("There is no row after the last one."));
        d->fwdMoved = true;
        const int rc = sqlite3_step(d->select->stmt);
        if (rc == SQLITE_ROW) {
            d->fwdRow = true;
        } else {
            d->fwdRow = false;
            if (rc != SQLITE_DONE)
                d->ci->fail(sqlite3_reset(d->select->stmt));
        }
        return;
    }
    d->writePending();
    d->ensureLoaded();
    if (d->live == 0 || !d->have(d->cur))
        throw Error(ErrNoCurrentRow, QStringLiteral("There is no row after the last one."));
    do {
        ++d->cur;
    } while (d->have(d->cur) && d->vals.head(static_cast<size_t>(d->cur)).deleted);
}

void Recordset::moveFirst()
{
    d->checkOpen();
    if (d->mode == ForwardOnly) {
        if (d->fwdMoved)
            throw Error(ErrForwardOnly, QStringLiteral("A forward-only recordset cannot move back to its first row."));
        return;
    }
    d->writePending();
    d->ensureLoaded();
    d->firstLive();
}

long long Recordset::recordCount() const
{
    d->checkOpen();
    if (d->mode == ForwardOnly)
        return -1;
    d->ensureLoaded();
    d->readAll();
    return d->live;
}

int Recordset::fieldCount() const
{
    d->checkOpen();
    return static_cast<int>(d->cols.size());
}

QString Recordset::fieldName(int index) const
{
    d->checkOpen();
    d->checkIndex(index);
    return d->cols[index].name;
}

int Recordset::fieldIndex(const QString& name) const
{
    d->checkOpen();
    return d->indexOf(name);
}

int Recordset::fieldIndex(const char* name) const
{
    d->checkOpen();
    return d->indexOf(name);
}

Value Recordset::field(const QString& name) const
{
    return d->valueAt(d->require(name));
}

Value Recordset::field(const char* name) const
{
    return d->valueAt(d->require(name));
}

Value Recordset::field(int index) const
{
    d->checkOpen();
    d->checkIndex(index);
    return d->valueAt(index);
}

void Recordset::setField(const QString& name, const Value& v)
{
    setField(d->require(name), v);
}

void Recordset::setField(const char* name, const Value& v)
{
    setField(d->require(name), v);
}

void Recordset::setField(int index, const Value& v)
{
    d->checkEditable();
    d->checkIndex(index);
    if (d->edit == Impl::Edit::None) {
        d->currentRow();     // a change needs a current row
        d->edit = Impl::Edit::Changing;
        d->buffer.assign(d->cols.size(), Value());
        d->dirty.assign(d->cols.size(), 0);
    }
    const ColumnDef* def = d->cols[index].def;
    if (!def || v.isNull() || (v.type() == Value::Text && (def->type == ColumnType::Text || def->type == ColumnType::Memo))
        || (v.type() == Value::Real && def->type == ColumnType::Double)
        || (v.type() == Value::Bool && def->type == ColumnType::YesNo)
        || (v.type() == Value::Date && def->type == ColumnType::Date))
        d->buffer[index] = v;     // already of the column's kind
    else
        d->buffer[index] = convertForColumn(v, *def);
    d->dirty[index] = 1;
}

void Recordset::addNew()
{
    d->checkEditable();
    d->writePending();
    d->edit = Impl::Edit::Adding;
    const size_t n = d->cols.size();
    if (d->buffer.size() != n) {
        d->buffer.assign(n, Value());
        d->dirty.assign(n, 0);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!d->buffer[i].isNull())
            d->buffer[i] = Value();
    }
    std::fill(d->dirty.begin(), d->dirty.end(), 0);
}

void Recordset::update()
{
    d->checkEditable();
    d->writePending();
}

void Recordset::cancelUpdate()
{
    if (!d->open)
        return;
    d->edit = Impl::Edit::None;
    d->buffer.clear();
    d->dirty.clear();
}

bool Recordset::isEditing() const
{
    return d->open && d->edit != Impl::Edit::None;
}

void Recordset::deleteCurrent()
{
    d->checkEditable();
    cancelUpdate();
    d->forgetCells();
    d->ensureLoaded();
    d->ci->readersReadAll();
    Impl::Row& r = d->currentRow();
    d->ci->checkOpen();
    Statement* st = d->ci->acquire(QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(quoted(d->table)));
    try {
        sqlite3_bind_int64(st->stmt, 1, r.rowid);
        d->ci->run(st);
    } catch (...) {
        d->ci->release(st);
        throw;
    }
    d->ci->release(st);
    r.deleted = true;
    --d->live;
}

QStringList texts(const QString& sql, const std::vector<Value>& params, Connection& conn)
{
    Recordset rs(conn);
    rs.open(sql, params, Recordset::ForwardOnly);
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    return out;
}

} // namespace db
