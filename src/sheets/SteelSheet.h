// The sheets of a steel work: the user types its size (L and Nos, L B and Nos, or
// Nos) and Save expands the work's three member lists into one weighed line per
// member, stores their total as the work's quantity and rebuilds the lines of its
// painting work (work + 1000) from the members' surface areas.
#pragma once

#include "sheets/SheetBase.h"

namespace sheets {

class SteelSheet : public SheetBase {
public:
    ui::Label Label7;
    ui::TextBox txtL;
    ui::Label Label8;
    ui::TextBox txtb;
    ui::Label Label9;
    ui::TextBox txtNos;

    void Form_Activate() override;
    // Rebuilds the painting work's lines and quantity on the floor, when the floor's
    // estimate holds that work; runs inside the save's transaction.
    void paintSteel();

    bool linesKept() const override { return false; }
    // The sizes the sheet reads: "LN", "LBN" or "N".
    const QString& sizes() const { return sizes_; }

protected:
    // What the work's total adds up: each line's weight rounded, or each line's stored
    // "0.00" text read back.
    enum class Total { Weights, StoredTexts };
    // Whether a member weighs its own quantity (qty) times the unit weight, or the unit
    // weight alone.
    enum class Weigh { MemberQty, UnitOnly };
    SteelSheet(const char* name, QString sizes, Total total, Config config = {}, Weigh weigh = Weigh::MemberQty);
    // The setting whose save says so with three points.
    static Config threePoints(Config c)
    {
        c.savedMessage = QStringLiteral("Works Saved...");
        return c;
    }

    int designBody(int top, int width) override;
    int bodyWidth() const override { return 0; }
    bool entriesValid() override;
    double quantity() override { return total_; }
    void writeLines(LineSink& sink) override;
    void afterRow() override { paintSteel(); }

private:
    struct Sizes {
        double l = 0, b = 0, n = 0, m = 0; // m: the number of units they describe
    };
    Sizes sizesNow() const;
    bool has(QChar size) const { return sizes_.contains(size); }
    // Adds one line per member whose metal is found (and, for painting, has a surface
    // area); returns the sum of the lines' stored quantities read back.
    double expand(LineSink& sink, const Sizes& s, bool painting, double* weights);

    QString sizes_;
    Total totalRule_;
    Weigh weigh_;
    double total_ = 0;
};

} // namespace sheets
