// The take-off: the measurement lines a work new on a floor gets from the floor's
// components, chosen by the work's ID range. Every generator writes through one line
// writer that numbers the lines and keeps the running totals; each runs inside the
// caller's transaction and leaves its errors to it.
#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace works {

// A concrete member of the floor as the generators read it.
struct Member {
    long type = 0;
    QString desc;
    double l = 0, b = 0, h = 0, nos = 0, volume = 0;
};

// The floor's wall data as the generators read it. A floor without a row, and an
// empty value, count 0: a save never sees another floor's walls.
struct FloorData {
    double mwb = 0, swb = 0, mfb = 0, sfb = 0, mbb = 0, sbb = 0, meb = 0, seb = 0;
    double mwh = 0, swh = 0, mfh = 0, sfh = 0, mbh = 0, sbh = 0, meh = 0, seh = 0, mph = 0, sph = 0;
    double mwl = 0, swl = 0, mfl = 0, sfl = 0, mbl = 0, sbl = 0, mel = 0, sel = 0;
    double ep = 0, plp = 0, op = 0, mpb = 0, spb = 0, mpl = 0, spl = 0;

    QString projectId;
    long sectionId = 0;
    // The floor's concrete members by type and description, read at first use: a
    // save writes lines, never members, so every generator of the save sees the same.
    const std::vector<Member>& members() const;

private:
    mutable std::shared_ptr<std::vector<Member>> members_;
};
FloorData floorData(const QString& projectId, long sectionId);

// How a line's quantity reaches the work's total.
enum class Rule {
    RoundedProduct, // the product rounded to 2 decimals is the text and the amount added
    SavedText,      // the product's "0.00" text is stored; the total adds that text's number
};

// What a generated line shows.
struct LineTexts {
    QString desc, l, b, h, nos;
    double quantity = 0; // the unrounded product
};

// A floor's works and the table of their lines: the estimate's, or the measurement
// book's.
struct WorkTables {
    const char* works;
    const char* lines;
};
constexpr WorkTables kEstimateTables{"Project Works", "PWork Segments"};
constexpr WorkTables kMeasuredTables{"Project Works1", "PWork Segments1"};

// Writes one work's lines of a floor, numbered from 1, and keeps the running totals.
class LineWriter {
public:
    LineWriter(QString projectId, long sectionId, long workId, const char* linesTable = kEstimateTables.lines);

    // An addition line; returns the stored quantity text.
    QString add(const LineTexts& line, Rule rule);
    // A deduction line: the same, into the deduction total.
    QString deduct(const LineTexts& line, Rule rule);
    // A heading, separator or total line: stored as given, adds nothing.
    void marker(const QString& desc, const QString& l, const QString& b, const QString& h, const QString& nos,
                const QString& quantity);

    const QString& projectId() const { return project_; }
    long sectionId() const { return floor_; }
    long workId() const { return work_; }

    long segID = 0;
    double addQty = 0;
    double dedQty = 0;

private:
    QString write(const LineTexts& line, Rule rule, double& total);
    void insert(const QString& desc, const QString& l, const QString& b, const QString& h, const QString& nos,
                const QString& quantity);

    QString project_;
    long floor_;
    long work_;
    QString insertSql_;
};

// Which generator serves a WorkID: the first row of the dispatch table that holds.
enum class Generator {
    None,
    WMasonries,
    Plinth,
    RccBase,
    RccVolume,
    SlpdRoof,
    Rcc,
    Steel35000,
    Steel35002,
    Ceilings,
    RoofTop,
    Frames,
    Shutters,
    Grilles,
    PccFlooring,
    FloorFinish,
    WallFinish,
    Painting,
    Skirting,
    Dado,
    Electrification,
    Plumbing,
    Formwork,
    Piling,
    PTests,
    Doors,
    Windows,
};
Generator generatorOf(long workId);
// The ranges of the dispatch table, in their order.
struct DispatchRow {
    std::vector<std::pair<long, long>> ranges; // both ends included
    Generator generator;
};
const std::vector<DispatchRow>& dispatchTable();

// Writes the lines of a work new on the floor through the writer; a work of a range
// whose generator is not built gets none.
void generateLines(LineWriter& writer, long workId, const FloorData& floor);

// The RCC works whose steel the floor's work 35000 weighs.
struct SteelRanges {
    long firstFrom, firstTo, secondFrom, secondTo; // both ends included
};
constexpr SteelRanges kNewSteelWork{12000, 14998, 55000, 55999};
constexpr SteelRanges kSteelRebuild{12000, 14998, 55000, 55998};

// One line of work 35000 per weighed RCC work of the floor (in `worksTable`) with a
// steel percentage; a work without a quantity weighs 0.
void steelLines(LineWriter& writer, const SteelRanges& ranges, const char* worksTable = kEstimateTables.works);

// Replaces the lines of the floor's work 35000 and sets its quantity to their total;
// a floor without the work only loses its lines. Returns whether the floor has the
// work.
bool rebuildSteelWork(const QString& projectId, long sectionId, const SteelRanges& ranges,
                      const WorkTables& tables = kEstimateTables);

// The shutter size (L, H) of an opening from its stored description, its size and
// its frame, each rounded to two decimals; `across` and `up` are the fitting's play.
std::pair<double, double> shutterSize(const QString& desc, double l, double h, double fh, double across, double up);

// Whether saving a work makes the floor's work 35000 be weighed anew.
inline bool isRccWork(long workId)
{
    return (workId >= 12000 && workId <= 14999) || (workId >= 55000 && workId <= 55999);
}

} // namespace works
