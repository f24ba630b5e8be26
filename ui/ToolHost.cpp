/*
 * Holds two callbacks leading to the main window: host() may load it, while loadedHost() only asks
 * for it. setLoader must run before host(), which otherwise throws.
 */
#include "ui/ToolHost.h"

#include <stdexcept>

namespace {
struct Loader {
    std::function<ToolHost&()> load;
    std::function<ToolHost*()> loaded;
};

Loader& loader()
{
    // Built on first use, so it exists however early setLoader is called.
    static Loader l;
    return l;
}
} // namespace

ToolHost& ToolHost::host()
{
    if (!loader().load)
        throw std::logic_error("no main window to host the tool windows");
    return loader().load();
}

ToolHost* ToolHost::loadedHost()
{
    return loader().loaded ? loader().loaded() : nullptr;
}

void ToolHost::setLoader(std::function<ToolHost&()> load, std::function<ToolHost*()> loaded)
{
    loader() = Loader{std::move(load), std::move(loaded)};
}
