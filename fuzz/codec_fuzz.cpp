// Arbitrary bytes as an image of one side (FUZZ_TX) in the editors of the model rows FUZZ_ROWS:
// unpacked into the form, then the form packed again. No crash, no exception but the typed ones,
// and a refused unpack or pack leaves the images as they were.
//
// Input: the image (512 bytes of a 24LC04, or 64 words of a 93LC46 with the high byte first; a
// short input is padded with zeros), then for a transmitter two bytes of TxFirmwareVersion (BCD,
// high byte first; 0 when missing, as for a file opened without a board).
#include "fuzz/FuzzHarness.h"

#include "device/link/ApiUSB.h"

#include <algorithm>
#include <vector>

#if !defined(FUZZ_ROWS) || !defined(FUZZ_TX)
#error "FUZZ_ROWS: the model rows of the editors; FUZZ_TX: 1 transmitter, 0 receiver"
#endif

namespace {

struct TCodecEditor {
    std::unique_ptr<IModelEditor> editor;
    TModelEditorFrm* form;
};
std::vector<TCodecEditor>* editors = nullptr;

uint8_t At(const uint8_t* data, size_t size, size_t i) { return i < size ? data[i] : 0; }

void RunOne(TCodecEditor& e, const uint8_t* data, size_t size)
{
    const bool tx = FUZZ_TX != 0;
    e.form->TxRx_is_Change(tx); // the side's defaults in the form: each input starts alike
    if (tx || e.form->Rx24Image()) {
        TEeprom24lc04& image = tx ? *e.form->TxImage() : *e.form->Rx24Image();
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = At(data, size, i);
        if (tx)
            TxFirmwareVersion = uint16_t(At(data, size, 512) << 8 | At(data, size, 513));
    } else {
        TEeprom93lc46& image = *e.form->Rx93Image();
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = uint16_t(At(data, size, 2 * i) << 8 | At(data, size, 2 * i + 1));
    }
    RefusalKeepsImages(e.form, "a refused unpack changed an image", [&] { e.form->UnpackSide(tx); });
    RefusalKeepsImages(e.form, "a refused pack changed an image", [&] { e.form->PackSide(tx); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzInit(argc, argv);
    editors = new std::vector<TCodecEditor>;
    for (int row : {FUZZ_ROWS}) {
        TCodecEditor e;
        e.editor = FuzzEditor(row);
        e.form = FuzzForm(*e.editor);
        editors->push_back(std::move(e));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (TCodecEditor& e : *editors) {
        FuzzReset();
        RunOne(e, data, size);
    }
    return 0;
}
