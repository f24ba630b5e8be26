#pragma once
#include <QString>

// The folder that stands for the platform's installation: machine.reg, user.reg and the
// repository files. $BIPLATFORM_PREFIX when set and not empty, else ~/.biplatform.
QString PlatformPrefix();

// A path as the platform reads it: absolute paths stay, relative ones are taken from prefix.
QString ResolveInPrefix(const QString& prefix, const QString& path);
