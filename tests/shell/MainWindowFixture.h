#pragma once
// The main window's tests: the window with fake editors, "next step" with a model and side chosen,
// and parameter files in a temporary folder.
#include "ShellFixture.h"

#include "device/link/ApiUSB.h"

#include <QFile>
#include <QTemporaryDir>

class MainWindow : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        UseFakeEditors({RowZorla304, RowZorla307, RowZorla308, RowZorla312, RowZorlaVanto});
    }
    // "next step" with model Tag and side chosen.
    void NextStep(int tag, bool isTx, std::uint16_t eeid, std::uint8_t status = 0xFF)
    {
        Frm().Setlect_Zorla_chkbox(tag);
        Frm().Setlect_RxTx_chkbox(isTx);
        ConnectedEEID = eeid;
        LastBoardStatus = status;
        Frm().show();
        Frm().OKBtnClick();
    }
    int Offers() const
    {
        int n = 0;
        for (const PromptRecord& r : prompts.log)
            n += r.kind == PromptKind::MessageDlg && r.text.startsWith("Read back data from ");
        return n;
    }
    QString WriteFile(const QString& name, const QString& text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toLatin1());
        return path;
    }
    // A 24LC04 parameter file: mType, txrx, and the cells given (others missing, read as 0).
    QString File24(const QString& name, const QString& mType, int txrx, const QString& section,
                   const QStringList& cells)
    {
        QString t = "[fileComm]\r\nWDate= 2021-10-29\r\nmType=" + mType + "\r\nmCode=00\r\ntxrx=" +
                    QString::number(txrx) + "\r\nrom=24\r\n\r\n\r\n[" + section + "]\r\n";
        for (const QString& c : cells)
            t += c + "\r\n";
        return WriteFile(name, t);
    }
    QTemporaryDir dir;
};
