/*
 * Holds the program's shared caption texts and the report grid, and offers helpers for memo text,
 * grid rows and key filtering of edits. Memo text goes through AnsiCodec. Reading bytes stops at
 * the first NUL; writing text trims it, encodes it, cuts it to the array's room and fills the rest
 * with zeros. The grid helpers work on the table stored in a TGridRef by GridAssign and do nothing
 * while none is stored. InstallKeyFilter gives a widget an event filter that drops or changes
 * typed characters through a per-character filter function.
 */
#include "device/text/CommFunit.h"

#include "device/text/AnsiCodec.h"
#include "device/text/Errors.h"
#include "device/text/Format.h"
#include "device/files/ProgramFolder.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace {
// The texts assigned again at start.
const char kZorla308Text[] = "Zorla 308/208";
const char kZorla307Text[] = "Zorla 307/207";
const char kZorla312Text[] = "Zorla 312/212";
const char kZorla304Text[] = "Zorla 304/204";
const char kSeriesText[] = "Zorla 300/200i";
} // namespace

QString ProgramVersionText = QStringLiteral(" V4.2  (2021-10-29)");
QString EditorTitleText = QStringLiteral("Series Function Setting Editor ");
QString SpecialEditionText = QStringLiteral(" Special Edition ");
QString Zorla200Text = QStringLiteral("Zorla 200");
QString Zorla308Text = QLatin1String(kZorla308Text);
QString Zorla307Text = QLatin1String(kZorla307Text);
QString Zorla312Text = QLatin1String(kZorla312Text);
QString Zorla304Text = QLatin1String(kZorla304Text);
QString VantoText = QStringLiteral("VANTO");
QString Zorla1700Text = QStringLiteral("Zorla 1700");
QString KovraMarketText = QStringLiteral("Kovrania2");
QString SeriesText = QLatin1String(kSeriesText);
QString TxEditorCaption;
QString RxEditorCaption;

TGridRef ReportGrid;

// Sets the texts again from the constant copies, so changes made at run time are undone.
void InitCommFunit()
{
    Zorla308Text = QLatin1String(kZorla308Text);
    Zorla307Text = QLatin1String(kZorla307Text);
    Zorla312Text = QLatin1String(kZorla312Text);
    Zorla304Text = QLatin1String(kZorla304Text);
    SeriesText = QLatin1String(kSeriesText);
    TxEditorCaption.clear();
    RxEditorCaption.clear();
    SetCurrentDirToProgramFolder();
}

// ---- memo text ---------------------------------------------------------------------------------------

QString BytesToAnsiText(std::span<const quint8> bytes, int offset, int count)
{
    // The sum is taken in size_t so it cannot wrap. For example, offset 10 with count 8 needs at
    // least 18 bytes.
    if (offset < 0 || count < 0 || std::size_t(offset) + std::size_t(count) > bytes.size())
        throw RangeError();
    const auto* p = reinterpret_cast<const char*>(bytes.data()) + offset;
    // The text ends at the first NUL in the range, or takes all count bytes when there is none.
    const auto* nul = static_cast<const char*>(memchr(p, 0, std::size_t(count)));
    return AnsiCodec::decode(p, nul ? nul - p : count);
}

namespace {
// The trimmed text in ANSI, cut to the room available.
QByteArray ansiOf(const QString& text, qsizetype room)
{
    // The cut comes after encoding, so room counts encoded bytes, not characters.
    return AnsiCodec::encode(Trim(text)).left(room);
}
} // namespace

void TextToByteArray(const QString& text, TAnsiByteArray& out)
{
    // Zeroing first leaves NUL bytes after the text, which BytesToAnsiText takes as the end.
    out.fill(0);
    const QByteArray a = ansiOf(text, qsizetype(out.size()));
    std::copy(a.begin(), a.end(), out.begin());
}

void TextToWordArray(const QString& text, TAnsiWordArray& out)
{
    out.fill(0);
    const QByteArray a = ansiOf(text, qsizetype(out.size()) * 2);
    for (qsizetype i = 0; i < a.size(); ++i) {
        const quint16 b = quint8(a.at(i));
        // Even bytes fill the low half and odd bytes the high half, so "AB" gives 0x4241.
        out[std::size_t(i / 2)] |= i % 2 ? quint16(b << 8) : b;
    }
}

QString WordToAnsiChars(quint16 w)
{
    // Low byte first, matching the packing of TextToWordArray; a zero half decodes as a NUL
    // character.
    const char two[2] = {char(w & 0xFF), char(w >> 8)};
    return AnsiCodec::decode(two, 2);
}

void MoveWords(std::span<quint16> dest, std::span<const quint16> source, int count)
{
    // Both spans must hold count words; otherwise RangeError is thrown before anything is copied.
    if (count < 0 || std::size_t(count) > dest.size() || std::size_t(count) > source.size())
        throw RangeError();
    std::copy_n(source.begin(), count, dest.begin());
}

// ---- record-area grid --------------------------------------------------------------------------------

void GridAssign(TGridRef& grid, QTableWidget* table)
{
    // Only the pointer is kept; GridRelease forgets it without touching the table.
    grid = table;
}

void GridClear(TGridRef& grid)
{
    if (!grid)
        return;
    grid->clearContents();
    grid->setRowCount(0);
}

void GridRelease(TGridRef& grid)
{
    grid = nullptr;
}

namespace {

QTableWidgetItem* cell(QTableWidget* t, int row, int column)
{
    // Missing columns are added and a missing item is created and given to the table, so a row can
    // be written into any table.
    if (t->columnCount() <= column)
        t->setColumnCount(column + 1);
    QTableWidgetItem* it = t->item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        t->setItem(row, column, it);
    }
    return it;
}

void setRow(QTableWidget* t, int row, const QString& text0, const QString& text1)
{
    cell(t, row, 0)->setText(text0);
    cell(t, row, 1)->setText(text1);
}

void makeBold(QTableWidget* t, int row, TColor colour)
{
    QFont f = t->font();
    // The font grows by 2 in the unit it is set in: points when known, else pixels.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() + 2);
    else
        f.setPixelSize(f.pixelSize() + 2);
    f.setBold(true);
    for (int c = 0; c < 2; ++c) {
        QTableWidgetItem* it = cell(t, row, c);
        it->setFont(f);
        // clNone or clDefault gives a transparent background.
        it->setBackground(ToQColor(colour));
    }
}

} // namespace

int GridAddRow(TGridRef& grid, const QString& text0, const QString& text1)
{
    if (!grid)
        return -1;
    const int row = grid->rowCount();
    grid->setRowCount(row + 1);
    setRow(grid, row, text0, text1);
    // Returns the new row count, so the added row is at count minus 1, which GridAddBoldRow relies
    // on.
    return grid->rowCount();
}

int GridAddEmptyRow(TGridRef& grid)
{
    return GridAddRow(grid, QString(), QString());
}

int GridAddBoldRow(TGridRef& grid, const QString& text0, const QString& text1, TColor colour)
{
    const int count = GridAddRow(grid, text0, text1);
    // A result of -1 means there is no grid, so nothing is made bold.
    if (count > 0)
        makeBold(grid, count - 1, colour);
    return count;
}

bool GridSetBoldRow(TGridRef& grid, int row, const QString& text0, const QString& text1, TColor colour)
{
    if (!grid)
        return false;
    // A negative row throws only when a grid is present; without one the result is false.
    if (row < 0)
        throw RangeError();
    // A row past the end grows the table to reach it, leaving the rows in between empty.
    if (row >= grid->rowCount())
        grid->setRowCount(row + 1);
    setRow(grid, row, text0, text1);
    makeBold(grid, row, colour);
    return true;
}

void GridFocusCell(TGridRef& grid, int column, int row)
{
    // setCurrentCell takes the row first, the reverse of this function's arguments.
    if (grid)
        grid->setCurrentCell(row, column);
}

// ---- key filters -------------------------------------------------------------------------------------

namespace {

constexpr char16_t kBackspace = 8;

bool inRange(QChar c, char lo, char hi)
{
    return c.unicode() >= char16_t(lo) && c.unicode() <= char16_t(hi);
}

class KeyFilterObject : public QObject {
public:
    KeyFilterObject(QWidget* w, KeyFilter f) : QObject(w), m_filter(std::move(f)) {}

protected:
    // Each typed character goes through the filter. If the text comes out unchanged, the key goes
    // on. Otherwise the original event is consumed and, when any characters remain, a new key
    // event with the kept text is sent to the same object.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString text = k->text();
        if (text.isEmpty())
            return false;
        QString kept;
        for (QChar c : text) {
            // Editing and dialog keys (Delete, Enter, Escape, Ctrl+V ...) pass as they are.
            const bool control = (c.unicode() < 0x20 && c.unicode() != kBackspace) || c.unicode() == 0x7F;
            // Backspace goes to the filter like text, and every filter below passes it.
            const QChar f = control ? c : m_filter(c);
            if (!f.isNull())
                kept += f;
        }
        // With the filters below, the text of the resent event already passes unchanged, so it
        // gets through here and is not sent again.
        if (kept == text)
            return false;
        if (!kept.isEmpty()) {
            QKeyEvent changed(k->type(), k->key(), k->modifiers(), kept, k->isAutoRepeat(), ushort(kept.size()));
            QCoreApplication::sendEvent(watched, &changed);
        }
        // True consumes the original event, also when every character was dropped.
        return true;
    }

private:
    KeyFilter m_filter;
};

} // namespace

QChar NumKeyFilter(QChar key)
{
    return key.unicode() == kBackspace || inRange(key, '0', '9') ? key : QChar();
}

QChar BinNumKeyFilter(QChar key)
{
    return key.unicode() == kBackspace || inRange(key, '0', '1') ? key : QChar();
}

QChar HexKeyFilter(QChar key)
{
    if (inRange(key, 'a', 'z'))
        key = QChar(key.unicode() - 0x20);
    return key.unicode() == kBackspace || inRange(key, '0', '9') || inRange(key, 'A', 'F') ? key : QChar();
}

QChar BtnSetNumKeyFilter(QChar key)
{
    return key.unicode() == kBackspace || inRange(key, '0', '7') ? key : QChar();
}

void InstallKeyFilter(QWidget* widget, KeyFilter filter)
{
    // The filter object is a child of the widget, so Qt deletes it with the widget; a null widget
    // gets nothing.
    if (widget)
        widget->installEventFilter(new KeyFilterObject(widget, std::move(filter)));
}
