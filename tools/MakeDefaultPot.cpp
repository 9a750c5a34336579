// Writes default.pot, the translators' template: every English text that goes through Translate.
//
//   MakeDefaultPot <source root> <xgettext> <output .pot> <source folder>...
//
// Texts built at run time (the message tables, every form's texts as the form translator sees
// them, the firmware-gate features, the language names) are recorded while this program builds
// them; texts written in the code as Translate("...") or Translate(QStringLiteral("...")) are
// extracted with xgettext, which keeps them byte for byte (escapes, adjacent literals).
#include "device/lang/LangDefaultMsgUnit1.h"
#include "device/files/ProgramFolder.h"
#include "device/lang/gnugettext_Packages.h"
#include "device/windows/DialogMsgUnit.h"
#include "editors/ModelEditors.h"
#include "editors/common/ModelEditorFrame.h"
#include "editors/vanto_kovra_1700/VantoKeySetUnit.h"
#include "shell/BtnSetUnit2.h"
#include "shell/EditorFactory.h"
#include "shell/KeySetUnit1.h"
#include "shell/SelectEditorUnit1.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

namespace {

// The texts in the order first seen, each with where it was first seen.
class TTextRecord {
public:
    void Start(const QString& where) { m_where = where; }
    void Add(const QString& text)
    {
        if (m_seen.insert(text).second)
            m_entries.push_back({text, m_where});
    }
    struct Entry {
        QString text;
        QString where;
    };
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    QString m_where;
    std::set<QString> m_seen;
    std::vector<Entry> m_entries;
};

// A PO string literal of the text's UTF-8 bytes.
QByteArray PoString(const QString& text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += QByteArray("\\") + QByteArray::number(static_cast<unsigned char>(c), 8).rightJustified(3, '0');
            else
                out += c;
        }
    }
    return out + "\"";
}

void RecordRunTimeTexts(TTextRecord& record)
{
    SetTranslateRecorder([&record](const QString& text) { record.Add(text); });

    record.Start(QStringLiteral("message tables"));
    FillDefaultMessages();

    // The language box's items pass through the form translator.
    record.Start(QStringLiteral("language names"));
    for (const QString& code : TLanguagePack::KnownLangCodes()) {
        const QString name = TLanguagePack::LangCodesDescription(TLanguagePack::Get_LangID(code));
        if (!name.startsWith(QStringLiteral("Unkown")))
            Translate(name);
    }

    record.Start(QStringLiteral("timed message dialog"));
    std::make_unique<TDialogMsgFrm>().reset();

    record.Start(QStringLiteral("main window"));
    std::make_unique<TSelectEditorFrm>().reset();

    for (int row = 0; row < RowCount; ++row) {
        const QString model = ModelPairText(row);
        record.Start(model + QStringLiteral(" editor"));
        std::unique_ptr<IModelEditor> editor = CreateModelEditor(row);
        if (!editor)
            continue;
        editor->TxRx_is_Change(true);
        if (auto* frm = dynamic_cast<TModelEditorFrm*>(editor->Form())) {
            record.Start(model + QStringLiteral(" firmware check"));
            for (const TFirmwareGate& gate : frm->BoardProfile().firmware.gates)
                Translate(gate.feature);
        }
    }

    record.Start(QStringLiteral("pushbutton functions"));
    {
        TKeySetFrm1 keys;
        LanguagePack().DefaultToTranslateForm(&keys);
        for (int button : {1, 3, 5})
            keys.SetInterlockLabel(button, QString(), true, true);
        TBtnSetFrm2 pair;
        LanguagePack().DefaultToTranslateForm(&pair);
    }
    record.Start(QStringLiteral("Vanto pushbutton code"));
    {
        TVantoKeySetFrm vanto;
        LanguagePack().DefaultToTranslateForm(&vanto);
    }
    SetTranslateRecorder({});
}

bool WritePot(const QString& path, const TTextRecord& record)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write("msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
               "\"Content-Transfer-Encoding: 8bit\\n\"\n");
    for (const TTextRecord::Entry& e : record.Entries()) {
        file.write("\n#. " + e.where.toUtf8() + "\n");
        file.write("msgid " + PoString(e.text) + "\nmsgstr \"\"\n");
    }
    return file.flush() && file.error() == QFileDevice::NoError;
}

// Copies of the sources with QStringLiteral("...") unwrapped (line numbers kept), so that xgettext
// sees Translate("...") there too. Returns the copies' paths relative to `copies`.
QStringList UnwrappedSources(const QDir& root, const QStringList& folders, const QDir& copies)
{
    static const QRegularExpression wrapped(
        QStringLiteral(R"re(QStringLiteral\(\s*("(?:[^"\\\n]|\\.)*"(?:\s*"(?:[^"\\\n]|\\.)*")*)\s*\))re"));
    QStringList result;
    for (const QString& folder : folders) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile in(path);
            if (!in.open(QIODevice::ReadOnly))
                continue;
            QString text = QString::fromUtf8(in.readAll());
            if (!text.contains(QStringLiteral("Translate(")))
                continue;
            text.replace(wrapped, QStringLiteral("\\1"));
            const QString rel = root.relativeFilePath(path);
            QDir().mkpath(QFileInfo(copies.filePath(rel)).path());
            QFile out(copies.filePath(rel));
            if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
                continue;
            result << rel;
        }
    }
    result.sort();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RegisterModelEditors();
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: MakeDefaultPot <source root> <xgettext> <output.pot> <folder>...\n");
        return 2;
    }
    const QDir root(args[1]);
    const QString xgettext = args[2];
    const QString output = args[3];

    // An empty program folder: no catalogue, no stored language, English throughout.
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    SetProgramFolder(folder.path());
    ResetLanguagePack();

    TTextRecord record;
    RecordRunTimeTexts(record);
    const QString partial = output + QStringLiteral(".part");
    if (!WritePot(partial, record)) {
        std::fprintf(stderr, "MakeDefaultPot: cannot write %s\n", qPrintable(partial));
        return 1;
    }

    QTemporaryDir copies;
    const QStringList sources = UnwrappedSources(root, args.mid(4), QDir(copies.path()));
    QProcess x;
    x.setWorkingDirectory(copies.path());
    x.setProcessChannelMode(QProcess::SeparateChannels);
    x.start(xgettext, QStringList{QStringLiteral("--join-existing"), QStringLiteral("--language=C++"),
                                  QStringLiteral("--from-code=UTF-8"), QStringLiteral("--keyword"),
                                  QStringLiteral("--keyword=Translate"), QStringLiteral("--keyword=serialText"),
                                  QStringLiteral("--package-name=ZorlaTools"), QStringLiteral("--output=") + partial} +
                          sources);
    if (!x.waitForFinished(120000) || x.exitStatus() != QProcess::NormalExit || x.exitCode() != 0) {
        std::fprintf(stderr, "MakeDefaultPot: xgettext failed\n%s", x.readAllStandardError().constData());
        return 1;
    }
    // The texts keep their line breaks (CR LF) as the program shows them: xgettext's warning about
    // "\r" is expected; anything else is passed on.
    for (const QByteArray& line : x.readAllStandardError().split('\n'))
        if (!line.isEmpty() && !line.contains("'\\r' escape sequence"))
            std::fprintf(stderr, "%s\n", line.constData());

    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        std::fprintf(stderr, "MakeDefaultPot: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
