#pragma once
// The main toolbar's tools that act on the search and on the selected row: 3 Search by ID,
// 5 Properties, 6 Change Journal, 8 Components, 9 Dependents, 10 Recurring Dependents.
// Each looks the row's object up again, hands it over through modMain and opens its window.
class ToolHost;

class ObjectTools {
public:
    // Dispatches a click of the main toolbar by position; any other position does nothing.
    static void ButtonClick(ToolHost& main, int position);

    static void SearchByID();
    static void Properties(ToolHost& main);
    static void ChangeJournal(ToolHost& main);
    // position 8, 9 or 10.
    static void Dependencies(ToolHost& main, int position);
};
