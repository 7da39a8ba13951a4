// Metals and the member lists of steel works, for the steel sheet tests.
#pragma once

#include "support/app/WindowTest.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

struct SteelMembers {
    static void metal(long id, double weight, std::optional<double> area)
    {
        std::vector<std::pair<QString, db::Value>> cols{
            {"MaterialID", id}, {"Desc", QStringLiteral("METAL %1").arg(id)}, {"Weight", weight}};
        if (area)
            cols.push_back({"SurfaceArea", *area});
        TestData::insert("Metals", cols);
    }
    // A member by length (list 1), by length and breadth (2) or by number (3).
    static void member(int list, long workId, long id, long metalId, const QString& desc, double nos, double qty,
                       double l = 0, double b = 0)
    {
        std::vector<std::pair<QString, db::Value>> cols{{"WorkID", workId},       {"ID", id},
                                                        {"MaterialID", metalId}, {"Description", desc},
                                                        {"nos", nos},            {"qty", qty}};
        if (list < 3)
            cols.push_back({"l", l});
        if (list == 2)
            cols.push_back({"b", b});
        TestData::insert(QStringLiteral("TrussMat%1").arg(list), cols);
    }
};
