// The numbered text tables: a sample of slots byte for byte, and a refill after a language switch.
#include "common/TestCatalogue.h"
#include "device/text/CommFunit.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/gnugettext_Packages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DefaultTexts, EnglishSlotsAsGiven)
{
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
        {47, " data selection is not completed!!"},
        {74, "reading frequency setting error!!     "},
        {101, "Transmitter. The selected type is incorrect,"},
        {103, "Transmitter editing display ?"},
        {105, "Transmitter? "},
        {112, "Receiver. The selected type is incorrect,"},
        {116, "Receiver? "},
        {122, "Not connected to any Transmitter/Receiver device!"},
        {149, "Series Function Setting Editor "},
        {18, ""}, {51, ""}, {123, ""}, {150, ""}, {199, ""},
    };
    for (const auto& [slot, text] : msg)
        EXPECT_EQ(MsgText[slot], QString::fromUtf8(text)) << "MsgText[" << slot << "]";
    EXPECT_EQ(MsgTextCount, 200);

    EXPECT_EQ(KeyFuncText[0], "Normal  ");
    EXPECT_EQ(KeyFuncText[1], "Interlock    ");
    EXPECT_EQ(KeyFuncText[11], "  Key Function");
    EXPECT_EQ(KeyFuncText[23], "Toggle (with Interlock and E-stop)");
    EXPECT_EQ(KeyFuncText[29], "Interlock");
    EXPECT_EQ(KeyFuncText[8], "");
    EXPECT_EQ(KeyFuncText[39], "");
    EXPECT_EQ(FuncNoteText[1], "power shutdown automatically activates e-stop for 3 sec");
    EXPECT_EQ(FuncNoteText[3], "");

    // Record labels: the shared slots, the north/south slots (all but the 304 table), the 312's AUX slots.
    for (const auto* table : {&RecordLabels308, &RecordLabels312, &RecordLabels304, &RecordLabels307, &RecordLabels1700}) {
        EXPECT_EQ((*table)[13], "2003 abnormal times :");
        EXPECT_EQ((*table)[22], "Up 1st speed ");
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

// Every slot of every table in English: the listed texts byte for byte, all other slots empty.
struct TSlotText {
    int slot;
    const char* text;
};

const TSlotText kMsgText[] = {
    {0, "encoder board disconnected"},
    {1, "EEPROM reading error"},
    {2, "EEPROM writing error"},
    {3, "tool is in use"},
    {4, "tool is not connected!!!"},
    {5, "TX PCB"},
    {6, "RX PCB"},
    {7, "TX board connection is detected. Read data from transmitter?"},
    {8, "RX board connection is detected. Read data from receiver?"},
    {9, "EEPROM is 24LC04"},
    {10, "EEPROM is 93LC46"},
    {11, "read and response value commands are not matched"},
    {12, "write-in and response value commands are not matched"},
    {13, "read/retrieve error"},
    {14, "write-in error"},
    {15, "read/retrieve data successfully"},
    {16, "write-in data successfully"},
    {17, "EEPROM Data is Empty..."},
    {20, "odd number error"},
    {21, "even number error"},
    {22, "Hid Device is Connectting... "},
    {23, "Hid Device Disconnect"},
    {24, "Exit from Zorla 200display?"},
    {28, "transmitter memory correction"},
    {31, "receiver memory correction"},
    {34, "encoder/decoder boards are not connected or the encoder/decoder boards are not for Zorla 200!!!"},
    {35, "encoder/decoder boards are not connected or the encoder/decoder boards are not for Zorla 308/208!!!"},
    {36, "write-in and read-out data are different!"},
    {37, "Zorla 200 encoder board read fail!"},
    {38, "Zorla 308/208 encoder board read fail!"},
    {39, "Yes"},
    {40, "Cancel"},
    {41, " minute"},
    {42, " second"},
    {43, "Max Channels"},
    {44, "CH"},
    {47, " data selection is not completed!!"},
    {48, " data selection is not completed!!"},
    {49, "writing-in..."},
    {50, "reading..."},
    {52, "not "},
    {53, " encoder/decoder board "},
    {56, "Exit "},
    {57, " editing display ?"},
    {61, "Zorla 200 optimization fail!"},
    {62, "Reset USB Tool Fail!"},
    {63, "Zorla 308/208 optimization fail!"},
    {64, "read data fail!"},
    {69, "Clear memory?"},
    {70, "Clear memory in recording area?"},
    {71, "clear memory"},
    {72, "clear memory in recording area"},
    {74, "reading frequency setting error!!     "},
    {75, "Clear"},
    {76, "memory"},
    {77, "memory in recording area"},
    {80, " Day"},
    {81, " Hours"},
    {82, " Min"},
    {83, " Sec"},
    {87, "Read data fail..."},
    {89, "please connect next encoder board to USB programmer"},
    {91, "The connected type is not "},
    {92, "Are you sure you want to write the data in "},
    {99, "The setting status is for transmitter. "},
    {100, "The connected type is not for "},
    {101, "Transmitter. The selected type is incorrect,"},
    {102, "Enter "},
    {103, "Transmitter editing display ?"},
    {104, "Read back data from "},
    {105, "Transmitter? "},
    {107, "empty..."},
    {110, "The setting status is for Receiver. "},
    {111, "The connected type is not for "},
    {112, "Receiver. The selected type is incorrect,"},
    {113, "Enter "},
    {114, "Receiver editing display ?"},
    {115, "Read back data from "},
    {116, "Receiver? "},
    {122, "Not connected to any Transmitter/Receiver device!"},
    {124, "USB programmer is not connected."},
    {125, "USB programmer is connected."},
    {126, "Receiver"},
    {127, "Transmitter"},
    {128, "eeprom ID error!!"},
    {129, "connect "},
    {130, "Transmitter, not "},
    {131, "Receiver"},
    {134, "Straight type"},
    {135, "OK"},
    {136, "Cancel"},
    {139, "Data incompleted!"},
    {143, "Standard"},
    {149, "Series Function Setting Editor "},
};
const TSlotText kKeyFuncText[] = {
    {0, "Normal  "},
    {1, "Interlock    "},
    {2, "Toggle  "},
    {3, "E-stop    "},
    {4, "ON"},
    {5, "OFF"},
    {6, "Safe-ON"},
    {7, "Safe-OFF"},
    {11, "  Key Function"},
    {12, "PushButton "},
    {13, "SET"},
    {19, "Normal"},
    {20, "Normal (with Interlock)"},
    {21, "Toggle"},
    {22, "Toggle controlled by E-stop"},
    {23, "Toggle (with Interlock and E-stop)"},
    {24, "Safe-ON"},
    {25, "Safe-OFF"},
    {26, "ON"},
    {27, "OFF"},
    {28, "Toggle (with Interlock)"},
    {29, "Interlock"},
};
const TSlotText kFuncNoteText[] = {
    {0, "POS"},
    {1, "power shutdown automatically activates e-stop for 3 sec"},
    {2, "Receiver main relay will be deactivated immediately as soon as transmitter power is switched off."},
};
const TSlotText kLabelsCommon[] = {
    {0, "contents"},
    {1, "normal work recording area"},
    {2, "power input time :"},
    {3, "power input times :"},
    {4, "each relay activate times :"},
    {5, "dip-switch adjust times :"},
    {6, "power insufficiency times :"},
    {7, "universal ID flashes times :"},
    {8, "previous GID :"},
    {9, "previous ID :"},
    {10, "ID change times"},
    {11, "abnormal work recording area"},
    {12, "START pushbutton abnormal times"},
    {13, "2003 abnormal times :"},
    {14, "transmitter code error :"},
    {15, "abnormal SQ flashes times :"},
    {16, "receiver power insufficiency times :"},
    {17, "reserve"},
    {18, "reserve address for abnormal work recording area"},
    {21, "pushbutton pressing times"},
    {22, "Up 1st speed "},
    {23, "Down 1st speed "},
    {24, "Up/Down 2nd speed"},
    {25, "East 1st speed"},
    {26, "West 1st speed"},
    {27, "East/West 2nd speed"},
    {41, "pushbutton lock times"},
    {42, "Up"},
    {43, "Down"},
    {44, "East"},
    {45, "West"},
    {56, "selector switch status memory"},
};
const TSlotText kLabelsNorthSouth[] = {
    {28, "North 1st speed"},
    {29, "South 1st speed"},
    {30, "North/South 2nd speed"},
    {31, "AUX Up 1st speed"},
    {32, "AUX Down 1st speed"},
    {46, "North"},
    {47, "South"},
    {48, "AUX Up"},
    {49, "AUX Down"},
};
const TSlotText kLabelsAux312[] = {
    {33, "AUX Up/AUX Down 2nd speed"},
    {34, "AUX East 1st speed"},
    {35, "AUX West 1st speed"},
    {36, "AUX East/AUX West 2nd speed"},
    {37, "AUX North 1st speed"},
    {38, "AUX South 1st speed"},
    {50, "AUX East"},
    {51, "AUX West"},
    {52, "AUX North"},
    {53, "AUX South"},
};

template <size_t N, size_t... M>
void ExpectTable(const std::array<QString, N>& table, const char* name, const TSlotText (&... parts)[M])
{
    std::array<QString, N> expected;
    (
        [&] {
            for (const TSlotText& s : parts)
                expected[size_t(s.slot)] = QString::fromLatin1(s.text);
        }(),
        ...);
    for (size_t i = 0; i < N; ++i)
        EXPECT_EQ(table[i].toStdString(), expected[i].toStdString()) << name << "[" << i << "]";
}

TEST(DefaultTexts, EveryTableSlotInEnglish)
{
    ResetLanguagePack();
    FillDefaultMessages();
    ExpectTable(MsgText, "MsgText", kMsgText);
    ExpectTable(KeyFuncText, "KeyFuncText", kKeyFuncText);
    ExpectTable(FuncNoteText, "FuncNoteText", kFuncNoteText);
    ExpectTable(RecordLabels304, "RecordLabels304", kLabelsCommon);
    ExpectTable(RecordLabels308, "RecordLabels308", kLabelsCommon, kLabelsNorthSouth);
    ExpectTable(RecordLabels307, "RecordLabels307", kLabelsCommon, kLabelsNorthSouth);
    ExpectTable(RecordLabels1700, "RecordLabels1700", kLabelsCommon, kLabelsNorthSouth);
    ExpectTable(RecordLabels312, "RecordLabels312", kLabelsCommon, kLabelsNorthSouth, kLabelsAux312);
}

TEST(DefaultTexts, ALanguageSwitchRefillsThem)
{
    QTemporaryDir dir;
    // "Transmitter" translated, "The selected type is incorrect" not.
    InstallCatalogue(dir.path(), "de_DE",
                     {{"Transmitter", "Sender"},
                      {"write-in data successfully", "Daten geschrieben"},
                      {"Up 1st speed ", "Auf Stufe 1 "},
                      {"Normal  ", "Normal (Taster)"},
                      {"Exit from ", "Beenden: "}});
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

    LanguagePack().Change_UseLanguage("en_US");
    FillDefaultMessages();
    EXPECT_EQ(MsgText[16], "write-in data successfully");
    EXPECT_EQ(MsgText[101], "Transmitter. The selected type is incorrect,");

    ResetLanguagePack();
    SetProgramFolder(QString());
    FillDefaultMessages();
}

} // namespace
