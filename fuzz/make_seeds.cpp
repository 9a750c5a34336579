// Writes the seed corpora of the editor fuzz targets into <corpus folder>/<target>/: every model's
// default images and their EN13849 and frequency-hopping variants (the Zorla1700: its three
// transmitter types), as images (transmitters also as read from a board with firmware 04.24) and
// as parameter files the editor saved from them (the first variant also in UTF-8 with its mark and
// in UTF-16 of either byte order). The variants are saved as they stand, whether the editor would
// show them or not.
//
//     fuzz_seeds fuzz/corpus
#include "fuzz/FuzzHarness.h"
#include "fuzz/FuzzModels.h"

#include "device/board/ModelCatalog.h"
#include "device/link/ApiUSB.h"
#include "device/text/AnsiCodec.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct TVariant {
    const char* name;
    std::function<void(TEeprom24lc04&)> edit;
};

// Type kinds 1 and 2 in byte 13's high nibble; kind 2 with the 915 MHz band, table 1.
const std::vector<TVariant> FamilyVariants = {
    {"normal", [](TEeprom24lc04&) {}},
    {"en13849", [](TEeprom24lc04& b) { b[13] = quint8(0xA0 | (b[13] & 0x0F)); }},
    {"fhss",
     [](TEeprom24lc04& b) {
         b[13] = quint8(0xB0 | (b[13] & 0x0F));
         b[132] |= 0x01; // "FHSS Automatic Table"
         b[138] = 9;
         b[139] = 0x12; // frequency-hopping ID 0x123456
         b[136] = 0x34;
         b[137] = 0x56;
         b[140] = 1;
         b[141] = 0;
     }},
};

const std::vector<TVariant> Z1700Variants = {
    {"type0", [](TEeprom24lc04&) {}},
    {"type1", [](TEeprom24lc04& b) { b[128] = 1; }},
    {"type2_433", [](TEeprom24lc04& b) { b[128] = 2; b[138] = 4; }},
};

QString corpus;

void WriteBytes(const QString& target, const QString& name, const QByteArray& bytes)
{
    const QString dir = corpus + QStringLiteral("/") + target;
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/") + name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        FuzzFail("cannot write a seed");
}

QByteArray ImageBytes(const TEeprom24lc04& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
}

QByteArray ImageBytes(const TEeprom93lc46& image)
{
    QByteArray out;
    for (quint16 w : image) {
        out.append(char(w >> 8));
        out.append(char(w & 0xFF));
    }
    return out;
}

// The editor's own save of the side it shows, as a seed of the model's file target; with
// `marked`, also the same text after each byte-order mark the ini reader knows.
void SaveFile(TModelEditorFrm* form, const QString& model, const QString& name, bool marked = false)
{
    const QString saved = FuzzPath(QStringLiteral("seed.ini"));
    QString error;
    if (!form->SaveRomFile(saved, &error))
        FuzzFail("the editor did not save");
    QFile f(saved);
    if (!f.open(QIODevice::ReadOnly))
        FuzzFail("cannot read a saved file");
    const QByteArray ansi = f.readAll();
    const QString target = QStringLiteral("file_") + model;
    WriteBytes(target, name + QStringLiteral(".ini"), ansi);
    if (!marked)
        return;
    const QString text = AnsiCodec::decode(ansi);
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    WriteBytes(target, name + QStringLiteral("_utf8_mark.ini"), QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    WriteBytes(target, name + QStringLiteral("_utf16le.ini"), QByteArray("\xFF\xFE") + QByteArray(le.encode(text)));
    WriteBytes(target, name + QStringLiteral("_utf16be.ini"), QByteArray("\xFE\xFF") + QByteArray(be.encode(text)));
}

void ModelSeeds(const QString& model, int row)
{
    const std::unique_ptr<IModelEditor> editor = FuzzEditor(row);
    TModelEditorFrm* form = FuzzForm(*editor);
    const std::vector<TVariant>& variants = row == RowZorla1700 ? Z1700Variants : FamilyVariants;
    for (const TVariant& v : variants) {
        FuzzReset();
        form->TxRx_is_Change(true);
        v.edit(*form->TxImage()); // as it stands: the targets unpack and pack it themselves
        const QString name = QStringLiteral("tx_") + QString::fromLatin1(v.name);
        WriteBytes(QStringLiteral("codec_tx_") + model, name, ImageBytes(*form->TxImage()));
        // The same image read from a board with firmware 04.24 (the codec input's last two bytes);
        // the Zorla1700 has no firmware gates.
        if (row != RowZorla1700)
            WriteBytes(QStringLiteral("codec_tx_") + model, name + QStringLiteral("_fw0424"),
                       ImageBytes(*form->TxImage()) + QByteArray("\x04\x24", 2));
        SaveFile(form, model, name, &v == &variants.front());
    }
    if (form->Rx93Image() || form->Rx24Image()) {
        FuzzReset();
        form->TxRx_is_Change(false);
        if (form->Rx93Image())
            WriteBytes(QStringLiteral("codec_rx"), model, ImageBytes(*form->Rx93Image()));
        else
            WriteBytes(QStringLiteral("codec_rx_") + model, QStringLiteral("default"), ImageBytes(*form->Rx24Image()));
        SaveFile(form, model, QStringLiteral("rx_default"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
        return 2;
    }
    FuzzInit(&argc, &argv);
    corpus = QString::fromLocal8Bit(argv[1]);
    for (const TFuzzModel& m : FuzzModels)
        ModelSeeds(QString::fromLatin1(m.name), m.row);
    return 0;
}
