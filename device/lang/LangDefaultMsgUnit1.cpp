/*
 * Fills the program's numbered text tables with English texts passed through Translate, so each
 * slot holds the current language's text or the English one when no translation fits. Each table
 * is first emptied, then filled from a static list of slot and English-text pairs, so a slot that
 * no list names ends up empty. Some MsgText slots are assembled from translated phrases, model
 * texts and untranslated punctuation. The five record-label tables share one common list and add
 * the north/south and AUX lists by flag. FillDefaultMessages runs at application start through
 * Q_COREAPP_STARTUP_FUNCTION and can be called again to refill every table.
 */
#include "device/lang/LangDefaultMsgUnit1.h"

#include "device/text/CommFunit.h"
#include "device/lang/gnugettext_Packages.h"

#include <QCoreApplication>

namespace {

// T sends an English literal through Translate, which gives the English text back when the
// catalogue has no usable entry; Raw converts without translating, for punctuation and pieces that
// must stay exactly as written.
QString T(const char* english) { return Translate(QString::fromUtf8(english)); }
QString Raw(const char* text) { return QString::fromUtf8(text); }

// Sets every slot to an empty string, so a refill leaves no text from an earlier language in a
// slot that the new lists do not name.
template <size_t N>
void Blank(std::array<QString, N>& table)
{
    table.fill(QString());
}

// One table entry: the fixed index code reads and its English msgid. Slots are sparse, and the
// gaps stay empty.
struct Slot {
    int slot;
    const char* english;
};

// Common labels always go in. Slots 28-32 and 46-49 are added only when northSouth is set, and
// slots 33-38 and 50-53 only when aux312 is set. Example: RecordLabels304 passes false, false, so
// slot 28 stays empty; RecordLabels312 passes true, true and gets all three lists.
void FillRecordLabels(std::array<QString, RecordLabelCount>& table, bool northSouth, bool aux312)
{
    static const Slot common[] = {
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
    static const Slot northSouthSlots[] = {
        {28, "North 1st speed"}, {29, "South 1st speed"}, {30, "North/South 2nd speed"},
        {31, "AUX Up 1st speed"}, {32, "AUX Down 1st speed"}, {46, "North"},
        {47, "South"}, {48, "AUX Up"}, {49, "AUX Down"},
    };
    static const Slot auxSlots[] = {
        {33, "AUX Up/AUX Down 2nd speed"}, {34, "AUX East 1st speed"}, {35, "AUX West 1st speed"},
        {36, "AUX East/AUX West 2nd speed"}, {37, "AUX North 1st speed"}, {38, "AUX South 1st speed"},
        {50, "AUX East"}, {51, "AUX West"}, {52, "AUX North"}, {53, "AUX South"},
    };
    // Emptied first because the lists only add slots: slots such as 19 and 20, which no list
    // names, must read as empty strings.
    Blank(table);
    for (const Slot& s : common)
        table[s.slot] = T(s.english);
    if (northSouth)
        for (const Slot& s : northSouthSlots)
            table[s.slot] = T(s.english);
    if (aux312)
        for (const Slot& s : auxSlots)
            table[s.slot] = T(s.english);
}

} // namespace

void FillDefaultMessages()
{
    // Only slots 0-2 of FuncNoteText get a text; every other slot stays empty after Blank.
    Blank(FuncNoteText);
    FuncNoteText[0] = T("POS");
    FuncNoteText[1] = T("power shutdown automatically activates e-stop for 3 sec");
    FuncNoteText[2] = T("Receiver main relay will be deactivated immediately as soon as transmitter power is switched off.");

    // Indices are the fixed MsgText positions that code reads. Equal English texts in different
    // slots (47 and 48, 100 and 111, 102 and 113) are separate slots that share one msgid and so
    // one translation.
    static const Slot msgSlots[] = {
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
        {28, "transmitter memory correction"},
        {31, "receiver memory correction"},
        {36, "write-in and read-out data are different!"},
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
        {62, "Reset USB Tool Fail!"},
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
        {102, "Enter "},
        {104, "Read back data from "},
        {107, "empty..."},
        {110, "The setting status is for Receiver. "},
        {111, "The connected type is not for "},
        {113, "Enter "},
        {115, "Read back data from "},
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
    // Emptied before filling, so unlisted slots such as 18 and 19 read as empty. The assembled
    // slots below are not in msgSlots; they are written only after the loop.
    Blank(MsgText);
    for (const Slot& s : msgSlots)
        MsgText[s.slot] = T(s.english);
    // Texts built from pieces: model texts and punctuation are not translated.
    MsgText[24] = T("Exit from ") + Zorla200Text + T("display?");
    // The sentence is built in pieces, so a catalogue must translate the leading phrase alone. The
    // model text and the trailing "!!!" pass through unchanged.
    MsgText[34] = T("encoder/decoder boards are not connected or the encoder/decoder boards are not for ") + Zorla200Text
                  + Raw("!!!");
    MsgText[35] = T("encoder/decoder boards are not connected or the encoder/decoder boards are not for ") + Zorla308Text
                  + Raw("!!!");
    MsgText[37] = Zorla200Text + T(" encoder board read fail!");
    MsgText[38] = Zorla308Text + T(" encoder board read fail!");
    MsgText[61] = Zorla200Text + T(" optimization fail!");
    MsgText[63] = Zorla308Text + T(" optimization fail!");
    // Slots 101-105 and 112-116 mirror each other for transmitter and receiver, differing only in
    // the translated side word.
    MsgText[101] = T("Transmitter") + Raw(". ") + T("The selected type is incorrect") + Raw(",");
    MsgText[103] = T("Transmitter") + Raw(" ") + T("editing display") + Raw(" ?");
    MsgText[105] = T("Transmitter") + Raw("? ");
    MsgText[112] = T("Receiver") + Raw(". ") + T("The selected type is incorrect") + Raw(",");
    MsgText[114] = T("Receiver") + Raw(" ") + T("editing display") + Raw(" ?");
    MsgText[116] = T("Receiver") + Raw("? ");

    // Slots 0-13 hold short labels whose trailing spaces are part of the msgid, so a catalogue
    // entry must match them exactly. Slots 19-29 hold descriptive names, and slots 8-10 and 14-18
    // stay empty.
    static const Slot keySlots[] = {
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
    Blank(KeyFuncText);
    for (const Slot& s : keySlots)
        KeyFuncText[s.slot] = T(s.english);

    // Only the 304 table is built without north/south labels, and only the 312 table gets the AUX
    // set. The 308, 307 and 1700 tables use the same flags.
    FillRecordLabels(RecordLabels308, true, false);
    FillRecordLabels(RecordLabels312, true, true);
    FillRecordLabels(RecordLabels304, false, false);
    FillRecordLabels(RecordLabels307, true, false);
    FillRecordLabels(RecordLabels1700, true, false);
}

// The tables hold their English texts from the start of the run (the stored language is applied
// later and refills them).
Q_COREAPP_STARTUP_FUNCTION(FillDefaultMessages)
