// One unit for the catalogue in use: the language list, Comset.inc and the translation of whole
// forms share its state and are read together.

#include "device/lang/gnugettext_Packages.h"

#include "device/text/Format.h"
#include "device/files/IniFile.h"
#include "device/files/ProgramFolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QTabWidget>
#include <QToolBox>
#include <QTranslator>
#include <QWidget>
#include <memory>
#include <set>
#include <string>

// ---- the current catalogue -------------------------------------------------------------------------

namespace {

// State read by Translate and CurrentCatalogueCode and set by useCatalogue and ResetLanguagePack.
// It starts as en_US with no catalogue, which makes Translate return every text unchanged.
struct Current {
    std::shared_ptr<const MoCatalogue> catalogue;
    QString code = QStringLiteral("en_US");
    // Qt's own translation of the same language (file dialogs, standard buttons), where installed.
    std::unique_ptr<QTranslator> qt;
};

// Created on first use, so early calls such as the startup fill of the message tables find it
// ready.
Current& current()
{
    static Current c;
    return c;
}

// Qt's translation file of a code ("de_DE": qtbase_de_DE, qtbase_de, then the older whole catalogues
// qt_de_DE, qt_de); empty when none is installed.
QString qtTranslationFile(const QString& code)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* prefix : {"qtbase", "qt"}) {
        // section() gives the part before the first underscore. For a code without one, both names
        // are the same and the same file is simply tried twice.
        for (const QString& name : {code, code.section(QLatin1Char('_'), 0, 0)}) {
            const QString file = QStringLiteral("%1/%2_%3.qm").arg(folder, QLatin1String(prefix), name);
            if (QFileInfo(file).isFile())
                return file;
        }
    }
    return QString();
}

// Installs Qt's translation for the catalogue in use; none for English or without a catalogue. An
// unchanged file is left installed (every install retranslates every window).
void useQtTranslation(Current& c)
{
    // With no catalogue (English, or a missing or empty .mo) the wanted file is empty, which
    // removes any installed Qt translation.
    const QString file = c.catalogue ? qtTranslationFile(c.code) : QString();
    if (c.qt && c.qt->filePath() == file)
        return;
    c.qt.reset(); // removes it from the application
    // Without an application object there is nowhere to install, so only the old translator's
    // removal takes effect.
    if (file.isEmpty() || !QCoreApplication::instance())
        return;
    auto qt = std::make_unique<QTranslator>();
    // Kept only when both loading and installing succeed. Otherwise c.qt stays null and the next
    // call tries again.
    if (qt->load(file) && QCoreApplication::installTranslator(qt.get()))
        c.qt = std::move(qt);
}

// Loads the catalogue of a known code; English (no catalogue) when it is missing or damaged.
void useCatalogue(const QString& knownCode)
{
    Current& c = current();
    // The code is recorded even when the catalogue fails to load, so CurrentCatalogueCode reports
    // the requested code while Translate returns English.
    c.code = knownCode;
    auto cat = MoCatalogue::load(TLanguagePack::CataloguePath(knownCode));
    // A catalogue with no entries is treated as none, which also drops the Qt translation.
    if (cat && cat->size() > 0)
        c.catalogue = std::make_shared<const MoCatalogue>(std::move(*cat));
    else
        c.catalogue.reset();
    useQtTranslation(c);
}

// Optional callback that receives every non-empty text passed to Translate, whether or not a
// translation exists.
std::function<void(const QString&)>& TranslateRecorder()
{
    static std::function<void(const QString&)> recorder;
    return recorder;
}

} // namespace

void SetTranslateRecorder(std::function<void(const QString&)> recorder) { TranslateRecorder() = std::move(recorder); }

QString Translate(const QString& text)
{
    // Empty input returns at once and never reaches the recorder.
    if (text.isEmpty())
        return QString();
    if (TranslateRecorder())
        TranslateRecorder()(text);
    const auto& cat = current().catalogue;
    if (!cat)
        return text;
    // lookup gives an empty string when there is no entry. An empty or all-blank translation, like
    // one whose format arguments do not fit the English text, falls back to the English text.
    const QString t = cat->lookup(text);
    // A translated format that takes other arguments than the English one would fail when used.
    return Trim(t).isEmpty() || !FormatFitsArgumentsOf(t, text) ? text : t;
}

// ---- Comset.inc ------------------------------------------------------------------------------------

namespace {

const QString kComset = QStringLiteral("Comset.inc");
const QString kLangSection = QStringLiteral("LangSet");
const QString kLangKey = QStringLiteral("LangName");

// nullopt only when the file does not load. A loaded file without the key still answers with
// whatever IniFile::Value gives.
std::optional<QString> readIniValue(const QString& path, const QString& section, const QString& key)
{
    IniFile ini;
    if (!ini.LoadFromFile(path))
        return std::nullopt;
    return ini.Value(section, key);
}

// Sets the key and keeps every other byte of the file; the file is replaced as a whole or not at all.
bool writeIniValue(const QString& path, const QString& section, const QString& key, const QString& value,
                   QString* error)
{
    QByteArray old;
    if (QFileInfo::exists(path) && !ReadRegularFile(path, IniFile::MaxFileSize, old, error))
        return false; // there but unreadable: do not replace what we cannot see
    // With no existing file, old stays empty and the text is built from nothing.
    const std::optional<QByteArray> text = IniFile::SetValueInText(old, section, key, value);
    if (!text) {
        *error = CannotWriteText(path, Translate("its character set cannot hold the language code"));
        return false;
    }
    // Written through a temporary replacement, so a failed write leaves the old Comset.inc in
    // place.
    return WriteFileAtomically(path, *text, error);
}

// A build or copied folder that the program may write keeps Comset.inc beside the program. An
// installed program (even run as root: a file beside it would become every user's language) and one
// that cannot write its folder keep it in the user's configuration folder, and read the one beside
// the program only while the user has none.
bool comsetInUserFolder()
{
    return ProgramInstalled() || !ProgramFolderWritable();
}

QString comsetWritePath()
{
    return comsetInUserFolder() ? UserConfigFolder() + QLatin1Char('/') + kComset : ProgramPath(kComset);
}

// In user-folder mode, the user's file wins whenever it loads, even if its key is empty. Only a
// file that does not load falls back to the one beside the program.
std::optional<QString> storedLangName()
{
    if (comsetInUserFolder())
        if (auto v = readIniValue(comsetWritePath(), kLangSection, kLangKey))
            return v;
    return readIniValue(ProgramPath(kComset), kLangSection, kLangKey);
}

} // namespace

// ---- form translation ------------------------------------------------------------------------------

namespace {

// Class and property names that form translation skips. The defaults are listed here,
// TP_GlobalIgnoreClass and TP_GlobalIgnoreProperty add more, and entries stay for the life of the
// process.
struct Ignores {
    std::set<std::string> classes{"QTableWidget"};
    std::set<std::string> properties{"ImeName", "font"};
};

Ignores& ignores()
{
    static Ignores i;
    return i;
}

// Text properties that a form's objects show; what Qt keeps in "text" of an edit is data, not a label.
const char* const kTextProperties[] = {"windowTitle", "text",    "title",           "toolTip",
                                       "statusTip",   "whatsThis", "placeholderText", "caption",
                                       "hint",        "iconText"};

// Dynamic property on each translated object: per text key, the pair of its English original and
// the last translation written.
const char* const kOriginalsProperty = "_zorla_lang_originals";

// inherits() also matches subclasses, so ignoring a class ignores everything derived from it, and
// translateTree then skips the whole subtree.
bool isIgnored(const QObject* o)
{
    for (const std::string& c : ignores().classes)
        if (o->inherits(c.c_str()))
            return true;
    return false;
}

// Remembers the English text behind a translated one. A text changed by code since the last
// translation becomes the new English original.
class Originals {
public:
    explicit Originals(QObject* o) : m_obj(o), m_map(o->property(kOriginalsProperty).toMap()) {}
    ~Originals()
    {
        if (m_changed)
            m_obj->setProperty(kOriginalsProperty, m_map);
    }
    Originals(const Originals&) = delete;
    Originals& operator=(const Originals&) = delete;

    // Example: key "text" holds ["Open", "Ouvrir"]. If the widget still shows "Ouvrir", "Open" is
    // translated for the new language. If code has since set "Save", then "Save" becomes the
    // original. The new pair is always stored, and the destructor writes the map back.
    QString translate(const QString& key, const QString& shown)
    {
        QString original = shown;
        const auto it = m_map.constFind(key);
        if (it != m_map.constEnd()) {
            const QStringList pair = it->toStringList();
            if (pair.size() == 2 && pair[1] == shown)
                original = pair[0];
        }
        const QString t = Translate(original);
        m_map.insert(key, QStringList{original, t});
        m_changed = true;
        return t;
    }

private:
    QObject* m_obj;
    QVariantMap m_map;
    bool m_changed = false;
};

void translateObject(QObject* o)
{
    // Writes the updated originals back to the object when it goes out of scope at the end of this
    // function.
    Originals orig(o);
    const QMetaObject* mo = o->metaObject();
    const bool isEdit = qobject_cast<QLineEdit*>(o) != nullptr;
    for (const char* name : kTextProperties) {
        // Properties on the ignore list are skipped for every object, and a line edit keeps its
        // own text while its placeholder and tips are still translated.
        if (ignores().properties.count(name) || (isEdit && qstrcmp(name, "text") == 0))
            continue;
        const int idx = mo->indexOfProperty(name);
        if (idx < 0)
            continue;
        const QMetaProperty p = mo->property(idx);
        // Only writable QString properties are handled; a read-only property or one of another
        // type with the same name is left alone.
        if (!p.isWritable() || p.metaType().id() != QMetaType::QString)
            continue;
        const QString shown = p.read(o).toString();
        // An empty text is handled only when a pair for this property was stored before. Translate
        // of an empty string is empty, so the text stays empty and the stored pair follows it.
        if (shown.isEmpty() && !o->property(kOriginalsProperty).toMap().contains(QLatin1String(name)))
            continue;
        const QString t = orig.translate(QLatin1String(name), shown);
        // Written only when the text changes, so setters and their signals do not fire for an
        // identical text.
        if (t != shown)
            p.write(o, t);
    }
    // A control's own list of item texts (radio groups and the like).
    const int itemsIdx = mo->indexOfProperty("items");
    // Each entry of an "items" string list is keyed by its index. If code reorders or replaces an
    // entry, the text now shown at that index no longer matches the stored translation and becomes
    // the new original.
    if (itemsIdx >= 0 && !ignores().properties.count("items")) {
        const QMetaProperty p = mo->property(itemsIdx);
        if (p.isWritable() && p.metaType().id() == QMetaType::QStringList) {
            QStringList items = p.read(o).toStringList();
            for (int i = 0; i < items.size(); ++i)
                items[i] = orig.translate(QStringLiteral("items:%1").arg(i), items[i]);
            p.write(o, items);
        }
    }
    // Item texts of combo boxes, tab widgets, tool boxes and list widgets are keyed by index. The
    // casts are tried in this order, and only the first match is handled.
    if (auto* combo = qobject_cast<QComboBox*>(o)) {
        for (int i = 0; i < combo->count(); ++i) {
            const QString t = orig.translate(QStringLiteral("item:%1").arg(i), combo->itemText(i));
            if (t != combo->itemText(i))
                combo->setItemText(i, t);
        }
    } else if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, orig.translate(QStringLiteral("tab:%1").arg(i), tabs->tabText(i)));
    } else if (auto* box = qobject_cast<QToolBox*>(o)) {
        for (int i = 0; i < box->count(); ++i)
            box->setItemText(i, orig.translate(QStringLiteral("page:%1").arg(i), box->itemText(i)));
    } else if (auto* list = qobject_cast<QListWidget*>(o)) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setText(orig.translate(QStringLiteral("item:%1").arg(i), list->item(i)->text()));
    }
}

void translateTree(QObject* o)
{
    if (isIgnored(o))
        return;
    // Objects whose names start with "qt_" are not translated themselves, but their children are
    // still visited.
    if (!o->objectName().startsWith(QLatin1String("qt_")))
        translateObject(o);
    // The child list is copied before recursing, so the loop walks the children as they were at
    // this point.
    const QObjectList children = o->children();
    for (QObject* c : children)
        translateTree(c);
}

} // namespace

// Takes effect from the next form translation; texts already translated stay as they are.
void TP_GlobalIgnoreClass(const char* className)
{
    ignores().classes.insert(className);
}

void TP_GlobalIgnoreProperty(const char* propertyName)
{
    ignores().properties.insert(propertyName);
}

// ---- TLanguagePack ---------------------------------------------------------------------------------

TLanguagePack::TLanguagePack()
{
    // The language list is fixed at construction; ScanLangCodes must run again to notice
    // catalogues added later.
    ScanLangCodes();
}

const QStringList& TLanguagePack::KnownLangCodes()
{
    // FLangCodes takes its order from this list, with en_US first.
    static const QStringList codes{
        "en_US", "zh_CN", "zh_TW", "pt_BR", "pt_PT", "ko_KO", "ja_JP", "fr_BE", "da_DK", "nl_NL",
        "nl_BE", "en_GB", "fi_FI", "fr_FR", "fr_CA", "de_DE", "de_LU", "el_GR", "is_IS", "it_IT",
        "nb_NO", "nn_NO", "pl_PL", "ru_RU", "es_ES", "sv_SE", "sv_FI", "af_AF", "af_ZA"};
    return codes;
}

namespace {
// The shared catalogue folder of an installed program; empty otherwise.
QString sharedLocaleFolder()
{
    const QString data = InstalledDataFolder();
    return data.isEmpty() ? QString() : data + QStringLiteral("/locale");
}

QStringList cataloguePaths(const QString& code)
{
    QStringList paths{ProgramPath(QStringLiteral("locale/%1/LC_MESSAGES/default.mo").arg(code))};
    const QString shared = sharedLocaleFolder();
    if (!shared.isEmpty())
        paths << QStringLiteral("%1/%2/LC_MESSAGES/%3.mo").arg(shared, code, QLatin1String(InstalledName));
    return paths;
}
} // namespace

// The program folder's locale path comes first, then the shared folder of an installed program.
// When neither file exists, the first path is returned anyway, so loading fails and the language
// falls back to English.
QString TLanguagePack::CataloguePath(const QString& code)
{
    const QStringList paths = cataloguePaths(code);
    for (const QString& p : paths)
        if (QFileInfo(p).isFile())
            return p;
    return paths.first();
}

// Matches the known codes without regard to letter case and returns the list's spelling; anything
// else, including an empty string, becomes en_US. Only these codes are ever built into catalogue
// paths.
QString TLanguagePack::NormalizeLangCode(const QString& code)
{
    const QString t = Trim(code);
    for (const QString& k : KnownLangCodes())
        if (k.compare(t, Qt::CaseInsensitive) == 0)
            return k;
    return QStringLiteral("en_US");
}

// en_US is always offered because it needs no catalogue. Other codes are added only when a
// catalogue file exists, and none are added when the program folder is missing.
void TLanguagePack::ScanLangCodes()
{
    FLangCodes.clear();
    FLangCodes << QStringLiteral("en_US");
    if (!QDir(ProgramFolder()).exists())
        return;
    for (const QString& code : KnownLangCodes()) {
        if (code == QLatin1String("en_US"))
            continue;
        if (QFileInfo(CataloguePath(code)).isFile())
            FLangCodes << code;
    }
}

bool TLanguagePack::HasLangLocaleDir() const
{
    if (!QDir(ProgramFolder()).exists())
        return false;
    const QString shared = sharedLocaleFolder();
    return QDir(ProgramPath(QStringLiteral("locale"))).exists() || (!shared.isEmpty() && QDir(shared).exists());
}

// The trimmed code is lower-cased and looked up. Unknown codes, en_US and en_GB all give 1033.
quint32 TLanguagePack::Get_LangID(const QString& aLangCode)
{
    static const QHash<QString, quint32> ids{
        {"zh_cn", 4},     {"zh_tw", 31748}, {"pt_br", 1046}, {"pt_pt", 2070}, {"ko_ko", 1042},
        {"ja_jp", 1041},  {"da_dk", 1030},  {"nl_nl", 19},   {"nl_be", 19},   {"fi_fi", 1035},
        {"fr_fr", 1036},  {"fr_ca", 1036},  {"fr_be", 1036}, {"de_de", 1031}, {"de_lu", 1031},
        {"el_gr", 1032},  {"is_is", 1039},  {"it_it", 1040}, {"nb_no", 1044}, {"nn_no", 2068},
        {"pl_pl", 1045},  {"ru_ru", 1049},  {"es_es", 1034}, {"sv_se", 1053}, {"sv_fi", 1053},
        {"af_af", 54},    {"af_za", 54}};
    return ids.value(Trim(aLangCode).toLower(), 1033);
}

// Several ids can map to one code, and a code does not always come back from Get_LangID unchanged:
// en_GB gives 1033, which returns en_US.
QString TLanguagePack::GetLangCode(quint32 id)
{
    switch (id) {
    case 4: case 1086: case 2052: case 3076: case 4100: case 5124: case 30724: return "zh_CN";
    case 17: case 1041: return "ja_JP";
    case 19: case 1043: return "nl_NL";
    case 54: return "af_AF";
    case 1028: case 31748: return "zh_TW";
    case 1030: return "da_DK";
    case 1031: return "de_DE";
    case 1032: return "el_GR";
    case 1033: return "en_US";
    case 1035: return "fi_FI";
    case 1036: return "fr_FR";
    case 1039: return "is_IS";
    case 1040: return "it_IT";
    case 1042: return "ko_KO";
    case 1044: return "nb_NO";
    case 1045: return "pl_PL";
    case 1046: return "pt_BR";
    case 1049: return "ru_RU";
    case 1053: return "sv_SE";
    case 1078: return "af_ZA";
    case 2057: return "en_GB";
    case 2060: return "fr_BE";
    case 2067: return "nl_BE";
    case 2068: return "nn_NO";
    case 2070: return "pt_PT";
    case 2077: return "sv_FI";
    case 3084: return "fr_CA";
    case 4103: return "de_LU";
    default: break;
    }
    // Any id equal to 1034 plus a multiple of 1024, up to 20490, gives es_ES. Example: 3082 is
    // 1034 + 2 × 1024, so it maps to es_ES.
    if (id >= 1034 && id <= 20490 && (id - 1034) % 1024 == 0)
        return "es_ES";
    return "en_US";
}

QString TLanguagePack::LangCodesDescription(quint32 id)
{
    switch (id) {
    case 4: return "Chinese(Simplified)";
    case 19: return "Dutch";
    case 54: return "Afrikaans";
    case 1030: return "Danish";
    case 1031: return "German";
    case 1032: return "Greek";
    case 1033: return "English";
    case 1034: return "Spanish";
    case 1036: return "French";
    case 1039: return "Icelandic";
    case 1040: return "Italian";
    case 1041: return "Japanese";
    case 1042: return "Korean";
    case 1044: return "NorwegianBokmol";
    case 1045: return "Polish";
    case 1046: return "PortugueseBR";
    case 1049: return "Russian";
    case 1053: return "Swedish";
    case 2060: return "French (Belgium)";
    case 2068: return "NorwegianNynorsk";
    case 2070: return "Portuguese";
    case 31748: return "Chinese(Traditional)";
    // Ids without a name are shown as "Unkown" followed by four hex digits.
    default: return Format("Unkown %4.4x ", {id});
    }
}

// With an empty FLangCodes, A is left as it was and the answer says whether it already held names.
bool TLanguagePack::Get_LanguageNames(QStringList& A) const
{
    if (FLangCodes.isEmpty())
        return !A.isEmpty();
    A.clear();
    for (const QString& code : FLangCodes)
        A << LangCodesDescription(Get_LangID(code));
    return !A.isEmpty();
}

namespace {
int indexOfCode(const QStringList& codes, const QString& code)
{
    const QString t = Trim(code);
    for (int i = 0; i < codes.size(); ++i)
        if (Trim(codes[i]).compare(t, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace

int TLanguagePack::GetLangIndex() const
{
    // Falls back to index 0 (en_US) when the code is not among the scanned codes.
    return qMax(0, indexOfCode(FLangCodes, GetLangCode()));
}

QString TLanguagePack::Get_LangCode_By_LangIni()
{
    // m_sessionCode holds a choice made this session; Set_LangIdx_By_LangIni clears it once the
    // choice is stored. Until then it overrides the stored file.
    QString code = m_sessionCode;
    if (code.isEmpty())
        code = NormalizeLangCode(storedLangName().value_or(QString()));
    // Side effect: FLangID follows the code returned, whatever its source.
    FLangID = Get_LangID(code);
    return code;
}

int TLanguagePack::Get_LangIdx_By_LangIni()
{
    const QString code = Get_LangCode_By_LangIni();
    if (FLangCodes.isEmpty() || Trim(code).isEmpty())
        return 0;
    return qMax(0, indexOfCode(FLangCodes, code));
}

bool TLanguagePack::Set_LangIdx_By_LangIni(int aIdx, QString* error)
{
    QString ignored;
    // err aliases the caller's string, or a local one when error is null, so the code below can
    // always assign to it.
    QString& err = error ? *error : ignored;
    err.clear();
    // An out-of-range index changes nothing and sets no error text.
    if (aIdx < 0 || aIdx >= FLangCodes.size())
        return false;
    const QString code = NormalizeLangCode(FLangCodes[aIdx]);
    FLangID = Get_LangID(code);
    // Remembered for this session before any writing, so even a failed save switches the language
    // until the program ends.
    m_sessionCode = code;
    const QString path = comsetWritePath();
    const auto fail = [&](const QString& reason) { err = CannotWriteText(path, reason); };
    bool written = false;
    if (!QDir(ProgramFolder()).exists())
        fail(Translate("its folder does not exist"));
    else if (comsetInUserFolder() && !QDir().mkpath(UserConfigFolder()))
        fail(Translate("its folder cannot be created"));
    else if (writeIniValue(path, kLangSection, kLangKey, code, &err)) {
        // The value is read back from the same path, so a write that reports success but does not
        // yield the code still counts as failed.
        written = readIniValue(path, kLangSection, kLangKey).value_or(QString()) == code;
        if (!written)
            fail(Translate("it did not read back as written"));
    }
    // Kept as well when the next start reads this choice from where an earlier one put it.
    if (!written && NormalizeLangCode(storedLangName().value_or(QString())) != code)
        return false;
    // On success the error text and the session override are cleared, and the stored choice is
    // used from then on.
    err.clear();
    m_sessionCode.clear();
    return true;
}

void TLanguagePack::Change_Language_By_LangIni()
{
    // Also refreshes FLangID through Get_LangCode_By_LangIni.
    Change_UseLanguage(Get_LangCode_By_LangIni());
}

// Example: "fr_CA" stays fr_CA after normalizing, Get_LangID gives 1036, and GetLangCode gives
// fr_FR, so the fr_FR catalogue is loaded.
void TLanguagePack::Change_UseLanguage(const QString& aLangCode)
{
    // Only known codes become paths; a regional code uses the catalogue of its first language.
    useCatalogue(GetLangCode(Get_LangID(NormalizeLangCode(aLangCode))));
}

QString TLanguagePack::CurrentCatalogueCode()
{
    return current().code;
}

// A null form is ignored.
void TLanguagePack::TranslateForm(QWidget* form)
{
    if (form)
        translateTree(form);
}

// Safe to repeat: each object's stored originals make every pass translate from the English text.
void TLanguagePack::ReTranslateForm(QWidget* form)
{
    TranslateForm(form);
}

// Switches the process-wide catalogue to English, not only this form, and sets FLangID to 1033
// directly.
void TLanguagePack::EnglishToTranslateForm(QWidget* form)
{
    FLangID = 1033;
    Change_UseLanguage(QStringLiteral("en_US"));
    TranslateForm(form);
}

// Reapplies the catalogue of the code returned by GetLangCode() before translating the form.
void TLanguagePack::DefaultToTranslateForm(QWidget* form)
{
    Change_UseLanguage(GetLangCode());
    TranslateForm(form);
}

// ---- the process-wide instance ---------------------------------------------------------------------

namespace {
std::unique_ptr<TLanguagePack>& instance()
{
    static std::unique_ptr<TLanguagePack> p;
    return p;
}
} // namespace

// Created on first use, so the constructor's scan of catalogue files runs then.
TLanguagePack& LanguagePack()
{
    if (!instance())
        instance() = std::make_unique<TLanguagePack>();
    return *instance();
}

// Destroys the instance and restores Current to en_US with no catalogue; destroying the old
// translator removes it from the application. The next LanguagePack() call builds a new instance
// and scans the catalogue files again.
void ResetLanguagePack()
{
    instance().reset();
    current() = Current();
}
