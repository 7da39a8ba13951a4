// The plain side of a re-rating, shared by the benchmarks that re-rate: raw prepared
// statements on the connection's handle, the works' line products summed in hash
// maps, and the costs and whole charge cascade written back to every work, as the
// program writes them.
#pragma once

#include "core/base/Numbers.h"

#include <sqlite3.h>

#include <QByteArray>

#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bench {

// The statements, each taking the project (when bound) as its one parameter. For
// each kind of resource re-rated, in the order material, labour, machine: its rates
// (item, rate) and its lines (floor, work, item, quantity). works: rowid, floor,
// work, MRate, LRate, ERate, OERate, MacPer, ContPer, WatPer, OHPer. update: the
// kinds' costs, then OERate, Mac, Cont, Wat, OH, TEFRate, MLRate, and the rowid.
struct PlainRerate {
    std::vector<std::pair<const char*, const char*>> kinds;
    const char* works;
    const char* update;
    QByteArray project; // empty: no parameter

    // Inside the caller's transaction.
    void run(sqlite3* db) const
    {
        const auto prepare = [this, db](const char* sql) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db));
            if (!project.isEmpty() && sqlite3_bind_parameter_count(st) > 0)
                sqlite3_bind_text(st, 1, project.constData(), int(project.size()), SQLITE_STATIC);
            return st;
        };
        const auto key = [](long long floor, long long work) { return floor * 1000003LL ^ work; };
        std::vector<std::unordered_map<long long, double>> sums(kinds.size()); // floor and work in one key
        for (size_t k = 0; k < kinds.size(); ++k) {
            std::unordered_map<long long, std::vector<double>> price;
            sqlite3_stmt* st = prepare(kinds[k].first);
            while (sqlite3_step(st) == SQLITE_ROW)
                if (sqlite3_column_type(st, 0) != SQLITE_NULL && sqlite3_column_type(st, 1) != SQLITE_NULL)
                    price[sqlite3_column_int64(st, 0)].push_back(sqlite3_column_double(st, 1));
            sqlite3_finalize(st);
            st = prepare(kinds[k].second);
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (sqlite3_column_type(st, 1) == SQLITE_NULL || sqlite3_column_type(st, 2) == SQLITE_NULL
                    || sqlite3_column_type(st, 3) == SQLITE_NULL)
                    continue;
                const auto p = price.find(sqlite3_column_int64(st, 2));
                if (p == price.end())
                    continue;
                double& sum = sums[k][key(sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1))];
                const double qty = sqlite3_column_double(st, 3);
                for (double rate : p->second)
                    sum += qty * rate;
            }
            sqlite3_finalize(st);
        }

        struct Work {
            long long rowid, key;
            double parts[4]; // material, labour, machine, other expense
            double macPer, contPer, watPer, ohPer;
        };
        std::vector<Work> works;
        sqlite3_stmt* st = prepare(this->works);
        while (sqlite3_step(st) == SQLITE_ROW)
            works.push_back({sqlite3_column_int64(st, 0),
                             key(sqlite3_column_int64(st, 1), sqlite3_column_int64(st, 2)),
                             {sqlite3_column_double(st, 3), sqlite3_column_double(st, 4),
                              sqlite3_column_double(st, 5), sqlite3_column_double(st, 6)},
                             sqlite3_column_double(st, 7), sqlite3_column_double(st, 8),
                             sqlite3_column_double(st, 9), sqlite3_column_double(st, 10)});
        sqlite3_finalize(st);

        using base::Round;
        sqlite3_stmt* up = nullptr;
        if (sqlite3_prepare_v2(db, update, -1, &up, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        for (Work& w : works) {
            int n = 0;
            for (size_t k = 0; k < kinds.size(); ++k) {
                const auto s = sums[k].find(w.key);
                w.parts[k] = Round(s == sums[k].end() ? 0.0 : s->second, 2);
                sqlite3_bind_double(up, ++n, w.parts[k]);
            }
            const double net = Round(w.parts[0] + w.parts[1] + w.parts[2] + w.parts[3], 2);
            const double mac = Round(net * w.macPer / 100, 2);
            const double cont = Round((net + mac) * w.contPer / 100, 2);
            const double wat = Round((net + mac + cont) * w.watPer / 100, 2);
            const double oh = Round((net + mac + cont + wat) * w.ohPer / 100, 2);
            const double total = Round(net + mac + cont + wat + oh, 2);
            for (double v : {w.parts[3], mac, cont, wat, oh, total, total})
                sqlite3_bind_double(up, ++n, v);
            sqlite3_bind_int64(up, ++n, w.rowid);
            if (sqlite3_step(up) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(up);
        }
        sqlite3_finalize(up);
    }
};

// Every value the query reads, in its order: a benchmark checks once that its plain
// side leaves the table as the program leaves it.
inline std::vector<double> valuesOf(sqlite3* db, const char* sql, const QByteArray& project = {})
{
    std::vector<double> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    if (!project.isEmpty())
        sqlite3_bind_text(st, 1, project.constData(), int(project.size()), SQLITE_STATIC);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            out.push_back(sqlite3_column_double(st, i));
    sqlite3_finalize(st);
    return out;
}

} // namespace bench
