// What a report window showed at one opening: its report object, the pages laid out and
// its caption, with the texts placed by role or all of them page by page.
#pragma once

#include "engine/Pages.h"
#include "engine/Report.h"

#include <QString>
#include <QStringList>

#include <memory>

struct ShownReport {
    report::Report* report = nullptr;
    std::shared_ptr<const report::RenderedReport> pages;
    QString caption;

    QStringList texts(const QString& role) const
    {
        QStringList out;
        for (auto& p : pages->pages)
            for (auto& t : p.textsOf(role)) out << t;
        return out;
    }
    // Every placed text, each page closed by "<page>".
    QStringList all() const
    {
        QStringList out;
        for (auto& p : pages->pages) {
            for (auto& t : p.texts()) out << t;
            out << QStringLiteral("<page>");
        }
        return out;
    }
};
