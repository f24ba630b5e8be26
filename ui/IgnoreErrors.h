#pragma once
// "Errors ignored statement by statement": runs one step and swallows a MetadataError from it.
// Any other exception passes through. Use it exactly where a window's steps ignore errors.
#include <utility>

#include "metadata/service/MetadataError.h"

// True when the step ran to its end.
template <class F>
bool IgnoreErrors(F&& step)
{
    try {
        std::forward<F>(step)();
        return true;
    } catch (const MetadataError&) {
        return false;
    }
}
