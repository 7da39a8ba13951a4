/*
 * Keeps two name-to-opener maps, each a function-local static so it exists on first use whatever
 * the order of start-up: the installed set and an override set. A lookup tries the override set
 * first, then the installed one, and a name in neither gets the not-available message.
 */
#include "core/Openers.h"

#include "core/ui/Runtime.h"

namespace commands {

namespace {

std::map<QString, Opener>& builtOpeners()
{
    static std::map<QString, Opener> openers;
    return openers;
}

std::map<QString, Opener>& extraOpeners()
{
    static std::map<QString, Opener> openers;
    return openers;
}

} // namespace

void installWindows(std::map<QString, Opener> windows)
{
    builtOpeners() = std::move(windows);
}

bool built(const QString& window)
{
    return extraOpeners().count(window) != 0 || builtOpeners().count(window) != 0;
}

void openWindow(const QString& window)
{
    auto extra = extraOpeners().find(window);
    if (extra != extraOpeners().end()) {
        extra->second();
        return;
    }
    auto it = builtOpeners().find(window);
    if (it == builtOpeners().end()) {
        ui::MsgBox(notAvailableText());
        return;
    }
    it->second();
}

void setOpener(const QString& window, Opener open)
{
    // Calling an empty std::function throws std::bad_function_call, so an empty one erases the
    // name instead of being stored.
    if (open)
        extraOpeners()[window] = std::move(open);
    else
        extraOpeners().erase(window);
}

void resetOpeners()
{
    extraOpeners().clear();
}

QString notAvailableText()
{
    return QStringLiteral("Not available in this version");
}

} // namespace commands
