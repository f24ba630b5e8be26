#pragma once
class ToolHost;

// The main toolbar's folder tools: 12 Documentation, 13 the type count, 14 the folder's change journal.
namespace FolderTools {
void ButtonClick(ToolHost& main, int position);
}
