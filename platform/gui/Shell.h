#pragma once
#include <functional>

#include <QString>

// Opens a file with its associated application, or a URL ("mailto:...", "http://...").
// Returns false when nothing could be opened.
bool ShellOpen(const QString& fileOrUrl);

// Test seam: the handler receives what would be opened and answers for the shell.
// An empty handler restores the desktop's own open.
void setShellOpenHandler(std::function<bool(const QString&)> handler);
