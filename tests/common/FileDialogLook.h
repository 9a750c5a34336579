#pragma once
// What the next Qt file dialog shows: its title, its labels, its file types and the patterns its
// list of files matches. The dialog is cancelled once read.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLibraryInfo>
#include <QTimer>
#include <gtest/gtest.h>

struct FileDialogLook {
    QString title;
    QString lookIn;    // "Look in:"
    QString fileName;  // "File name:"
    QString fileType;  // "Files of type:"
    QStringList types; // the file-type list
    QStringList patterns;
    bool shown = false;

    // Reads the file dialog that the next modal loop shows, then cancels it.
    void ReadNext()
    {
        QTimer::singleShot(0, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog) {
                ADD_FAILURE() << "no file dialog: " << (modal ? modal->metaObject()->className() : "nothing")
                              << (modal ? " " + modal->windowTitle().toStdString() : "");
                if (auto* other = qobject_cast<QDialog*>(modal))
                    other->reject(); // no hang
                return;
            }
            shown = true;
            title = dialog->windowTitle();
            const auto label = [dialog](const char* name) {
                const auto* l = dialog->findChild<QLabel*>(QLatin1String(name));
                return l ? l->text().remove(QLatin1Char('&')) : QStringLiteral("(none)");
            };
            lookIn = label("lookInLabel");
            fileName = label("fileNameLabel");
            fileType = label("fileTypeLabel");
            types.clear();
            if (const auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < combo->count(); ++i)
                    types << combo->itemText(i);
            if (const auto* model = dialog->findChild<QFileSystemModel*>())
                patterns = model->nameFilters();
            dialog->reject();
        });
    }
};

// Whether Qt's own translation of a language ("de") is installed.
inline bool QtTranslationInstalled(const QString& language)
{
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_" + language + ".qm");
}
