/*
 * Item texts of the mode-0 shutdown-time lists. Their order matches Mode0Codes (RxMap) or
 * Mode0MinutesList (Rx312Map), so one index selects both the text and the stored value.
 */
#include "editors/common/RxMemoryMap.h"

QStringList RxMap::Mode0Items()
{
    return {QStringLiteral(" 8 secs"), QStringLiteral(" 1 mins"), QStringLiteral(" 3 mins"),
            QStringLiteral(" 5 mins"), QStringLiteral("10 mins"), QStringLiteral("15 mins"),
            QStringLiteral("20 mins"), QStringLiteral("25 mins"), QStringLiteral("30 mins")};
}

QStringList Rx312Map::Mode0Items()
{
    return {QStringLiteral(" 0 sec"),  QStringLiteral(" 1 mins"), QStringLiteral(" 3 mins"),
            QStringLiteral(" 5 mins"), QStringLiteral("10 mins"), QStringLiteral("15 mins"),
            QStringLiteral("20 mins"), QStringLiteral("25 mins"), QStringLiteral("30 mins")};
}
