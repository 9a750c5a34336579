#include "editors/ModelBoardProfiles.h"

#include "device/text/CommFunit.h"
#include "device/board/ModelCatalog.h"
#include "editors/vanto_kovra_1700/Z1700CommFunit.h"
#include "editors/vanto_kovra_1700/Zorla1700Unit1.h"

// A transmitter only, read in its lower half and written byte by byte (the editor's own transfer);
// a six-digit serial.
const TBoardProfile& Zorla1700BoardProfile()
{
    static const TBoardProfile profile = [] {
        TBoardProfile p{.firmware = {TFirmwareUse::GatesOnly, {}}}; // no gates
        p.modelCode = Zorla1700_ModelCode;
        p.txEEIDs = OwnTxEEIDs(ModelCatalog[RowZorla1700]);
        p.readFailureLimit = 5; // the sixth failed attempt in a row stops a transfer
        p.skipReadAddress = &TZorla1700Frm::IsSkippedReadAddress;

        p.titles.readRefusal.tx = Zorla1700Text;
        p.titles.read.tx = QStringLiteral("Zorla1700 TX Reading");
        p.titles.readSuccess.tx = QStringLiteral("Zorla1700 TX Reading ");
        p.txReadTicks = {.showing = 3, .hidden = 4};
        p.titles.write.tx = QStringLiteral("Zorla1700 TX Writing");
        p.titles.eeidDiff = p.titles.txForeignWrite = Zorla1700Text;

        p.quirks.serialDigits = TSerialDigits::Six;
        return p;
    }();
    return profile;
}
