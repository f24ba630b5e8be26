#pragma once
// The request behind the two Change Journal buttons (main window, search window): check that the
// object has a journal, hand it over and open the change journal window.
#include "metadata/service/Ref.h"
#include <functional>
#include <memory>
#include <optional>

#include <QString>

class IJournaledObject;

class JournalRequest {
public:
    static inline const QString kNotAvailable = QStringLiteral("Function not available for your Metadata version");

    // getSource gives the object (a look-up, or the object a search found); it runs inside the
    // guarded part, so its failure is reported like any other. typeText is the caption's type
    // text; nullopt takes the subtype name of the object. Every failure from getSource on ends
    // with kNotAvailable (information icon) and opens nothing. The status text is left as the
    // caller set it.
    static void Run(const std::function<Ref<IJournaledObject>()>& getSource,
                    const std::optional<QString>& typeText);

    // Captions the journal window, which loads and fills it; one that was open already lists
    // the new object's journal. Then it is shown in front.
    static void OpenJournalWindow(const QString& caption);
};
