// The numbered text tables: the texts whose blanks and spellings are easy to lose, byte for byte,
// the number of slots each table fills, and a refill after a language switch.
#include "common/TestCatalogue.h"
#include "device/text/CommFunit.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/gnugettext_Packages.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(DefaultTexts, EnglishSlotsAsGiven)
{
    // Resets the language pack so FillDefaultMessages writes the English defaults. Messages are
    // built by joining these pieces, so a lost blank would show up in composed texts.
    ResetLanguagePack();
    FillDefaultMessages();
    const std::pair<int, const char*> msg[] = {
        {0, "encoder board disconnected"},
        {16, "write-in data successfully"},
        {22, "Hid Device is Connectting... "},
        {24, "Exit from Zorla 200display?"},
        {34, "encoder/decoder boards are not connected or the encoder/decoder boards are not for Zorla 200!!!"},
        {35, "encoder/decoder boards are not connected or the encoder/decoder boards are not for Zorla 308/208!!!"},
        {38, "Zorla 308/208 encoder board read fail!"},
        // The pieces the messages are put together from: their blanks count.
        {41, " minute"}, {42, " second"},
        {47, " data selection is not completed!!"}, {48, " data selection is not completed!!"},
        {52, "not "}, {53, " encoder/decoder board "}, {56, "Exit "}, {57, " editing display ?"},
        {74, "reading frequency setting error!!     "},
        {80, " Day"}, {81, " Hours"}, {82, " Min"}, {83, " Sec"},
        {91, "The connected type is not "},
        {92, "Are you sure you want to write the data in "},
        {99, "The setting status is for transmitter. "},
        {100, "The connected type is not for "},
        {101, "Transmitter. The selected type is incorrect,"},
        {102, "Enter "},
        {103, "Transmitter editing display ?"},
        {104, "Read back data from "},
        {105, "Transmitter? "},
        {110, "The setting status is for Receiver. "},
        {111, "The connected type is not for "},
        {112, "Receiver. The selected type is incorrect,"},
        {113, "Enter "},
        {115, "Read back data from "},
        {116, "Receiver? "},
        {122, "Not connected to any Transmitter/Receiver device!"},
        {129, "connect "},
        {130, "Transmitter, not "},
        {139, "Data incompleted!"},
        {149, "Series Function Setting Editor "},
        {18, ""}, {51, ""}, {123, ""}, {150, ""}, {199, ""},
    };
    for (const auto& [slot, text] : msg)
        EXPECT_EQ(MsgText[slot], QString::fromUtf8(text)) << "MsgText[" << slot << "]";
    // The table has 200 slots, so slot 199 above is the last one, and it is empty.
    EXPECT_EQ(MsgTextCount, 200);

    // The key-function texts keep their padding blanks exactly.
    EXPECT_EQ(KeyFuncText[0], "Normal  ");
    EXPECT_EQ(KeyFuncText[1], "Interlock    ");
    EXPECT_EQ(KeyFuncText[2], "Toggle  ");
    EXPECT_EQ(KeyFuncText[3], "E-stop    ");
    EXPECT_EQ(KeyFuncText[11], "  Key Function");
    EXPECT_EQ(KeyFuncText[12], "PushButton ");
    EXPECT_EQ(KeyFuncText[23], "Toggle (with Interlock and E-stop)");
    EXPECT_EQ(KeyFuncText[29], "Interlock");
    EXPECT_EQ(KeyFuncText[8], "");
    EXPECT_EQ(KeyFuncText[39], "");
    EXPECT_EQ(FuncNoteText[1], "power shutdown automatically activates e-stop for 3 sec");
    EXPECT_EQ(FuncNoteText[3], "");

    // Record labels: the shared slots, the north/south slots (all but the 304 table), the 312's AUX slots.
    for (const auto* table : {&RecordLabels308, &RecordLabels312, &RecordLabels304, &RecordLabels307, &RecordLabels1700}) {
        // Each table is reached through a pointer, so one set of assertions covers all five
        // tables.
        EXPECT_EQ((*table)[13], "2003 abnormal times :");
        EXPECT_EQ((*table)[22], "Up 1st speed ");
        EXPECT_EQ((*table)[23], "Down 1st speed ");
        EXPECT_EQ((*table)[56], "selector switch status memory");
        EXPECT_EQ((*table)[19], "");
        EXPECT_EQ((*table)[80], "");
    }
    for (const auto* table : {&RecordLabels308, &RecordLabels312, &RecordLabels307, &RecordLabels1700})
        EXPECT_EQ((*table)[30], "North/South 2nd speed");
    EXPECT_EQ(RecordLabels304[30], "");
    EXPECT_EQ(RecordLabels304[46], "");
    EXPECT_EQ(RecordLabels312[36], "AUX East/AUX West 2nd speed");
    EXPECT_EQ(RecordLabels312[53], "AUX South");
    EXPECT_EQ(RecordLabels308[36], "");
    EXPECT_EQ(RecordLabels1700[53], "");
}

template <size_t N> int FilledSlots(const std::array<QString, N>& table)
{
    // Counts the non-empty entries of a fixed-size table of any length N.
    return int(std::count_if(table.begin(), table.end(), [](const QString& t) { return !t.isEmpty(); }));
}

// How many slots each table fills: a text dropped or put in a wrong slot changes a count.
TEST(DefaultTexts, FilledSlotsPerTable)
{
    ResetLanguagePack();
    FillDefaultMessages();
    // The counts tie the two tests together: a text moved to a wrong slot keeps this total but
    // fails a slot check above, and a dropped text changes it.
    EXPECT_EQ(FilledSlots(MsgText), 94);
    EXPECT_EQ(FilledSlots(KeyFuncText), 22);
    EXPECT_EQ(FilledSlots(FuncNoteText), 3);
    EXPECT_EQ(FilledSlots(RecordLabels304), 32);
    for (const auto* table : {&RecordLabels308, &RecordLabels307, &RecordLabels1700})
        EXPECT_EQ(FilledSlots(*table), 41);
    EXPECT_EQ(FilledSlots(RecordLabels312), 51);
}

TEST(DefaultTexts, ALanguageSwitchRefillsThem)
{
    // The temporary folder and the catalogue in it are removed when the test ends.
    QTemporaryDir dir;
    // "Transmitter" translated, "The selected type is incorrect" not.
    InstallCatalogue(dir.path(), "de_DE",
                     {{"Transmitter", "Sender"},
                      {"write-in data successfully", "Daten geschrieben"},
                      {"Up 1st speed ", "Auf Stufe 1 "},
                      {"Normal  ", "Normal (Taster)"},
                      {"Exit from ", "Beenden: "}});
    // Points the program folder at the catalogue before the pack is reset and switched to de_DE.
    SetProgramFolder(dir.path());
    ResetLanguagePack();
    LanguagePack().Change_UseLanguage("de_DE");
    FillDefaultMessages();
    EXPECT_EQ(MsgText[16], "Daten geschrieben");
    EXPECT_EQ(MsgText[101], "Sender. The selected type is incorrect,");
    EXPECT_EQ(MsgText[127], "Sender");
    EXPECT_EQ(MsgText[24], "Beenden: Zorla 200display?");
    EXPECT_EQ(KeyFuncText[0], "Normal (Taster)");
    EXPECT_EQ(RecordLabels312[22], "Auf Stufe 1 ");

    // Switching back and refilling restores the English texts, so FillDefaultMessages overwrites
    // the translated slots checked here.
    LanguagePack().Change_UseLanguage("en_US");
    FillDefaultMessages();
    EXPECT_EQ(MsgText[16], "write-in data successfully");
    EXPECT_EQ(MsgText[101], "Transmitter. The selected type is incorrect,");

    // Restores the default pack and an empty program folder, then refills. Later tests start from
    // English texts, and the folder no longer names the temporary directory that is about to be
    // removed.
    ResetLanguagePack();
    SetProgramFolder(QString());
    FillDefaultMessages();
}

} // namespace
