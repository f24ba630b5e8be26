#pragma once
// The main window: folder tree, folder contents list, the tool toolbars and the status bar.
#include <array>
#include <memory>
#include <optional>

#include <QMainWindow>
#include <QString>

#include "ui/Form.h"
#include "ui/ToolHost.h"

class QAction;
class QProgressBar;
class QStatusBar;
class QLabel;
class QToolBar;
class QTreeWidget;
class ReportListView;
class ProgressBarAdapter;
class IProgress;
class FolderTree;
class FolderContentsList;

class FrmExplorer_new : public Form<FrmExplorer_new, QMainWindow>, public ToolHost {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 16;
    static inline const QString kCaption = QStringLiteral("Ordavel v3.01");
    static inline const QString kGodModeCaption = QStringLiteral("Ordavel v3.01 >>> GOD MODE <<<");

    // The columns of the contents list are ToolHost's (kName ... kModificationTime).

    FrmExplorer_new();
    ~FrmExplorer_new() override;

    // Makes this window the tool windows' host (ToolHost::host()); the program's start calls it.
    static void registerAsHost();

    void Form_Load() override;
    void Form_Unload() override;

    // Services for the other windows (ToolHost).
    void setStatusText(const QString& text) override;
    QString statusText() const override;
    IProgress& progress() override;
    QProgressBar* progressBar() const { return ProgressBar; }
    void setToolButtonEnabled(int position, bool enabled) override;
    bool isToolButtonEnabled(int position) const;
    QAction* toolButton(int position) const;
    void setObjectToolsEnabled(bool enabled) override;
    void setFolderToolsEnabled(bool enabled) override;
    void setTrackerButtonEnabled(bool enabled) override;
    bool isTrackerButtonEnabled() const;
    bool isAboutButtonEnabled() const;
    std::optional<SelectedRow> selectedRow() const override;
    void scrollSelectedRowIntoView() override;
    void setGodModeCaption() override;
    void showMainWindow() override;
    void showLoginDialog() override;
    void showProperties(const QString& caption) override;
    bool isPropertiesOpen() const override;
    ReportListView* listView() const { return ListView1; }
    QTreeWidget* treeView() const { return twExplore; }
    QString currentID() const override { return strCurrentID; }
    void setCurrentID(const QString& id) { strCurrentID = id; }

    // Builds the folder tree's first level and empties the list (after a log-in).
    void SetNodes() override;
    FolderTree& folderTree() const { return *tree; }
    FolderContentsList& contentsList() const { return *contents; }

    // The tool-window frame: a tool window switches the tools off while it fills its list,
    // and its close puts them back.
    void toolWindowFrameLoad() override;
    void toolWindowFrameClose() override;

    // Handlers.
    void Form_Resize();
    void ListView1_MouseDown(Qt::MouseButton button, const QPoint& pos);
    void ListView1_ItemClick();
    void Toolbar1_ButtonClick(int position);
    void Toolbar3_ButtonClick();
    void Toolbar4_ButtonClick();

    // The layout in twips, for tests: left, top, width, height of a control.
    struct TwipsRect { int left, top, width, height; };
    TwipsRect treeRectTwips() const;
    TwipsRect listRectTwips() const;
    TwipsRect toolbar3RectTwips() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildToolbars();
    void relayoutWhenFrameChanged();
    void placeProgressBar();

    QWidget* central = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QToolBar* Toolbar3 = nullptr;
    QToolBar* Toolbar4 = nullptr;
    std::array<QAction*, kButtonCount + 1> toolbar1Buttons{};  // index = position, 0 unused
    QAction* btnTracking = nullptr;
    QAction* btnAbout = nullptr;
    QTreeWidget* twExplore = nullptr;
    ReportListView* ListView1 = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel* statusLabel = nullptr;
    QProgressBar* ProgressBar = nullptr;
    std::unique_ptr<ProgressBarAdapter> progressAdapter;

    FolderTree* tree = nullptr;
    FolderContentsList* contents = nullptr;

    QString strCurrentID;
    QSize laidOutFrame;
};
