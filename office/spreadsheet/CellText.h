#pragma once
// A cell's text as the file carries it. XML cannot carry some characters, so the format spells
// them _xHHHH_; a literal text that a reader would decode the same way gets its underscore spelt
// _x005F_. Readers differ in what they decode: Excel takes four hex digits, others take one or
// more, so every "_x", hex digits and a closing "_" is escaped.
#include <QString>

namespace spreadsheet {

// What a cell holds, counted in UTF-16 units of the text as written: the writer refuses more.
constexpr qsizetype kMaxCellText = 32767;

// The text as written into the file.
QString writtenCellText(const QString& text);
// Its length, without building it.
qsizetype writtenLength(const QString& text);
bool fitsCell(const QString& text);
// The longest start of the text whose written form fits a cell, cut between two characters (never
// inside a surrogate pair, so never inside an escape either); the text itself when it fits.
QString fitToCell(const QString& text);

// A text read from a file: Excel's _xHHHH_ decoded.
QString readCellText(const char* utf8, qsizetype size);

} // namespace spreadsheet
