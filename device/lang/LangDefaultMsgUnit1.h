#pragma once
// The numbered texts that code shows (MsgText, KeyFuncText, FuncNoteText and the record-label
// tables, declared with the conversions), filled with translated English defaults at start and
// again after every language change.
#include "device/text/CommOptionUnit.h"

constexpr int MsgTextCount = int(std::tuple_size_v<decltype(MsgText)>);          // MsgText[0..199]
constexpr int KeyFuncTextCount = int(std::tuple_size_v<decltype(KeyFuncText)>);  // KeyFuncText[0..39]
constexpr int FuncNoteTextCount = int(std::tuple_size_v<decltype(FuncNoteText)>); // FuncNoteText[0..10]
constexpr int RecordLabelCount = int(std::tuple_size_v<decltype(RecordLabels308)>); // RecordLabels...[0..80]

// Refills every table in the current language (Translate); a slot without a text is empty.
void FillDefaultMessages();
