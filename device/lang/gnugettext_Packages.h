#pragma once
// Run-time translation: GNU gettext catalogues (.mo) beside the program, the language choice stored in
// Comset.inc, and translation of whole forms.
#include "device/lang/MoCatalogue.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class QWidget;

// The translation of text in the current catalogue; the text itself when there is none, it is blank,
// or it takes other Format arguments than the text (see FormatFitsArgumentsOf). Translate("") is "".
QString Translate(const QString& text);
// Calls `recorder` with every non-empty text that Translate is given (the translators' template is
// built this way); an empty function stops it.
void SetTranslateRecorder(std::function<void(const QString&)> recorder);

// Forms: objects of these classes (and what they hold) are never translated. QTableWidget (the record
// grid) is ignored from the start; fonts are never touched.
void TP_GlobalIgnoreClass(const char* className);
// A property left untranslated on every object ("ImeName" is ignored from the start).
void TP_GlobalIgnoreProperty(const char* propertyName);

class TLanguagePack {
public:
    TLanguagePack();

    // Windows language identifier of the current language (1033 English at creation).
    quint32 FLangID = 1033;
    // Codes whose catalogue is installed, "en_US" always first.
    QStringList FLangCodes;

    // The 29 known codes, "en_US" first.
    static const QStringList& KnownLangCodes();
    // Catalogue path of a code: <program folder>/locale/<code>/LC_MESSAGES/default.mo, or for an
    // installed program <prefix>/share/locale/<code>/LC_MESSAGES/zorla-tools.mo when only that is there.
    static QString CataloguePath(const QString& code);
    // The known code matching a text (trimmed, any letter case); "en_US" for a blank or unknown text.
    static QString NormalizeLangCode(const QString& code);

    // Rescans the installed catalogues into FLangCodes.
    void ScanLangCodes();
    bool HasLangLocaleDir() const;
    bool IsEnglishLangID() const { return FLangID == 1033; }

    static quint32 Get_LangID(const QString& aLangCode);
    static QString GetLangCode(quint32 langId);
    QString GetLangCode() const { return GetLangCode(FLangID); }
    static QString LangCodesDescription(quint32 langId);

    // Replaces A's items with the description of each installed code; true when A is not empty.
    bool Get_LanguageNames(QStringList& A) const;
    // Position of GetLangCode() in FLangCodes; 0 when absent.
    int GetLangIndex() const;
    // The stored code ("en_US" when none); sets FLangID from it.
    QString Get_LangCode_By_LangIni();
    // Position of the stored code in FLangCodes; 0 when absent.
    int Get_LangIdx_By_LangIni();
    // Chooses FLangCodes[aIdx] and stores it in Comset.inc; true when the next start reads it (written
    // and read back, or already there). The choice applies for this run even when it is not kept;
    // `error` then names the file and why (empty for an index outside the list).
    bool Set_LangIdx_By_LangIni(int aIdx, QString* error = nullptr);
    // Switches the catalogue to the stored code.
    void Change_Language_By_LangIni();
    // Switches the catalogue to the code (a regional code uses its first language's catalogue).
    void Change_UseLanguage(const QString& aLangCode);
    // The code whose catalogue is in use ("en_US" for English).
    static QString CurrentCatalogueCode();

    void TranslateForm(QWidget* form);
    void ReTranslateForm(QWidget* form);
    void EnglishToTranslateForm(QWidget* form);
    void DefaultToTranslateForm(QWidget* form);

private:
    QString m_sessionCode; // the choice of this run when Comset.inc could not take it
};

// The process-wide instance (created on first use).
TLanguagePack& LanguagePack();
// Tests: drops the instance and the catalogue (English again). The next LanguagePack() rescans.
void ResetLanguagePack();
