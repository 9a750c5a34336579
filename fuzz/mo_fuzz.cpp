// Catalogue reader: any bytes are either a catalogue or rejected, never a crash.
#include "device/lang/MoCatalogue.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto cat = MoCatalogue::parse(bytes)) {
        (void)cat->lookup(QStringLiteral("Language"));
        (void)cat->size();
    }
    return 0;
}
