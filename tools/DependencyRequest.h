#pragma once
// The request behind every Components, Dependents and Recurring Dependents button (main window,
// search window, dependency list): look the object up, search, keep the result in the hand-over
// variables, and say "nothing found" when there is nothing to list.
#include <optional>

#include <QString>

enum class DependencyKind { Components, Dependents, RecurringDependents };

class DependencyRequest {
public:
    // strObjectID/strObjectType take the object; the main window's progress bar shows its two
    // steps around the look-up (and the search); objDepTarget, or objDepSource and objRelated,
    // take the result. When the result is empty the nothing-found message is shown and nullopt
    // comes back, bDependents untouched. Otherwise bDependents is set for the kind and the
    // object's own name comes back. Failures of the library pass to the caller.
    static std::optional<QString> Prepare(DependencyKind kind, const QString& id, const QString& typeCode);

    // "Components of ", "Dependents of ", "Recurring dependents of ".
    static QString CaptionPrefix(DependencyKind kind);
    // "No components found for ", ...
    static QString EmptyMessage(DependencyKind kind);
    // Prefix + type text + " '" + name + "'".
    static QString Caption(DependencyKind kind, const QString& typeText, const QString& name);
};
