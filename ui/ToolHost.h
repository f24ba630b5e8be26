#pragma once
// What the other windows ask of the main window: its status text, its progress bar, its tool
// buttons, the selected row of its list, and the few services the login dialog and the tool
// windows call. The main window implements it; the other windows include no main-window header.
#include <functional>
#include <optional>

#include <QString>

class IProgress;

// The selected row of the main list, read through its named columns.
struct SelectedRow {
    int position = 0;   // 1-based
    QString name;       // column 1
    QString typeText;   // column 2
    QString id;         // column 4 (hidden)
    QString typeCode;   // column 5 (hidden)
};

class ToolHost {
public:
    // Columns of the main list (1-based, as the tools read them).
    enum Column { kName = 1, kType = 2, kDescription = 3, kID = 4, kTypeCode = 5, kModificationTime = 6 };

    virtual ~ToolHost() = default;

    virtual void setStatusText(const QString& text) = 0;
    virtual QString statusText() const = 0;
    virtual IProgress& progress() = 0;
    virtual void setToolButtonEnabled(int position, bool enabled) = 0;
    virtual void setObjectToolsEnabled(bool enabled) = 0;
    virtual void setFolderToolsEnabled(bool enabled) = 0;
    virtual void setTrackerButtonEnabled(bool enabled) = 0;
    virtual std::optional<SelectedRow> selectedRow() const = 0;
    // The ID of the folder last clicked in the tree.
    virtual QString currentID() const = 0;
    virtual void scrollSelectedRowIntoView() = 0;

    // The tool-window frame: a tool window switches the tools off while it fills its list,
    // and its close puts them back.
    virtual void toolWindowFrameLoad() = 0;
    virtual void toolWindowFrameClose() = 0;

    // After a log-in: the tree's first level, the God Mode caption, the window shown.
    virtual void SetNodes() = 0;
    virtual void setGodModeCaption() = 0;
    virtual void showMainWindow() = 0;
    // Shows the login dialog (it locks the main window while it is open).
    virtual void showLoginDialog() = 0;
    // Opens the Properties window (its caption given) over the object in objSelected.
    virtual void showProperties(const QString& caption) = 0;
    virtual bool isPropertiesOpen() const = 0;

    // The host, loaded first when it is not (as the main window is loaded on first use).
    static ToolHost& host();
    // The host when it is loaded, else nullptr.
    static ToolHost* loadedHost();
    // Set once by the main window's module: how to load it and how to ask whether it is.
    static void setLoader(std::function<ToolHost&()> load, std::function<ToolHost*()> loaded);
};
