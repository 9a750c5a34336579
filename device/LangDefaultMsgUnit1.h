#pragma once
// The numbered texts that code shows, filled with translated English defaults at start and again
// after every language change.
#include <QStringList>

constexpr int MsgTextCount = 200;        // MsgText[0..199]
constexpr int KeyFuncTextCount = 40;     // KeyFuncText[0..39]
constexpr int FuncNoteTextCount = 11;    // FuncNoteText[0..10]
constexpr int RecordLabelCount = 81;     // RecordLabels...[0..80]

extern QStringList MsgText;
extern QStringList KeyFuncText;
extern QStringList FuncNoteText;
extern QStringList RecordLabels308;      // Zorla308
extern QStringList RecordLabels312;      // Zorla312
extern QStringList RecordLabels304;      // Zorla304, ZKovra304
extern QStringList RecordLabels307;      // Zorla307, ZorlaVanto
extern QStringList RecordLabels1700;     // Zorla1700

// Refills every table in the current language (Translate); a slot without a text is empty.
void FillDefaultMessages();
