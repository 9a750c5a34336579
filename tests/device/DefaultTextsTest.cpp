// The numbered text tables: a sample of slots byte for byte, and a refill after a language switch.
#include "device/CommFunit.h"
#include "device/LangDefaultMsgUnit1.h"
#include "device/ProgramFolder.h"
#include "device/gnugettext_Packages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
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

TEST(DefaultTexts, ALanguageSwitchRefillsThem)
{
    QTemporaryDir dir;
    const QString lcDir = dir.filePath("locale/de_DE/LC_MESSAGES");
    ASSERT_TRUE(QDir().mkpath(lcDir));
    {
        // "Transmitter" translated, "The selected type is incorrect" not.
        QFile po(dir.filePath("de.po"));
        ASSERT_TRUE(po.open(QIODevice::WriteOnly));
        po.write("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                 "msgid \"Transmitter\"\nmsgstr \"Sender\"\n\n"
                 "msgid \"write-in data successfully\"\nmsgstr \"Daten geschrieben\"\n\n"
                 "msgid \"Up 1st speed \"\nmsgstr \"Auf Stufe 1 \"\n\n"
                 "msgid \"Normal  \"\nmsgstr \"Normal (Taster)\"\n\n"
                 "msgid \"Exit from \"\nmsgstr \"Beenden: \"\n");
    }
    ASSERT_EQ(QProcess::execute("msgfmt", {"-o", lcDir + "/default.mo", dir.filePath("de.po")}), 0);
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
