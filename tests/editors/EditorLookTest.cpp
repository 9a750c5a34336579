// What the editors show: every glyph of every text, the power list wide enough for its items, the
// selected list item readable on the highlight, the window colour and page tabs of the Kovra 304
// and 1700, typed hours, minutes and seconds held in range in view.
#include "common/EditorWindows.h"
#include "common/WidgetTexts.h"
#include "device/link/ApiUSB.h"
#include "device/board/CommFunitBoard.h"
#include "device/board/ModelCatalog.h"
#include "device/lang/LangDefaultMsgUnit1.h"
#include "editors/common/EditorWidgets.h"
#include "editors/common/ModelEditorFrame.h"
#include "shell/EditorFactory.h"
#include "shell/controls/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The fixture adds nothing to EditorWindowTest, so every test below runs with that fixture's setup
// and teardown.
class EditorLook : public EditorWindowTest {};

// qobject_cast gives null when the editor's form is not a TModelEditorFrm; the tests that go on to
// read its widgets first assert it is not null.
TModelEditorFrm* Frame(IModelEditor& editor) { return qobject_cast<TModelEditorFrm*>(editor.Form()); }

// Counts pixels that equal the colour exactly, with no tolerance, so blended edge pixels of a
// glyph in another shade are not counted.
int CountColor(const QImage& img, QColor c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

} // namespace

TEST_F(EditorLook, EveryTextOfEveryEditorHasItsGlyphs)
{
    // Runs over every catalogued model, so a newly added row is covered without changing the test.
    for (const TModelFacts& m : ModelCatalog) {
        std::unique_ptr<IModelEditor> editor = CreateModelEditor(m.Row);
        ASSERT_NE(editor, nullptr) << m.TypeKey;
        // Checks the transmitter side first, then the receiver side, but only for models that
        // report a receiver.
        for (bool tx : {true, false}) {
            if (!tx && !m.HasReceiver())
                continue;
            // Switching sides before collecting makes ShownTexts gather the texts of the side now
            // in view.
            editor->TxRx_is_Change(tx);
            // A text passes only when MissingGlyphs returns an empty string; the message names the
            // model, the widget and the text.
            for (const ShownText& t : ShownTexts(editor->Form()))
                EXPECT_EQ(MissingGlyphs(t.text, t.font), QString())
                    << m.TypeKey << " " << t.widget->objectName().toStdString() << " \"" << t.text.toStdString() << "\"";
        }
    }
}

TEST_F(EditorLook, EveryEditorOpensInsideTheScreenWithRoomForItsTitleBar)
{
    for (const TModelFacts& m : ModelCatalog) {
        std::unique_ptr<IModelEditor> editor = CreateModelEditor(m.Row);
        QDialog* form = editor->Form();
        // With no window framed, as here, the frame it keeps room for is the fallback's.
        const QRect avail = form->screen()->availableGeometry();
        // marginsAdded grows the form's rectangle by the fallback frame on each side, so the title
        // bar and borders must also fit inside the screen's available area.
        EXPECT_TRUE(avail.contains(form->geometry().marginsAdded(FallbackFrame))) << m.TypeKey;
    }
}

TEST_F(EditorLook, PowerListShowsItsWidestItemWhole)
{
    for (const TModelFacts& m : ModelCatalog) {
        std::unique_ptr<IModelEditor> editor = CreateModelEditor(m.Row);
        TModelEditorFrm* form = Frame(*editor);
        ASSERT_NE(form, nullptr) << m.TypeKey;
        editor->TxRx_is_Change(true);
        // Showing the form and processing events settles layout and visibility before the list is
        // tested and measured.
        form->show();
        QApplication::processEvents();
        TNumberComboBox* list = form->dBm_cbx;
        // Models whose power list is hidden on the transmitter side are skipped.
        if (!list->isVisibleTo(form))
            continue;
        QStyleOptionComboBox opt;
        opt.initFrom(list);
        // The edit field excludes the frame and arrow, so each item's measured width must fit in
        // the part that actually shows text.
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
        for (int i = 0; i < list->count(); ++i)
            EXPECT_LE(NumberItemWidth(list->font(), list->itemText(i)), field.width())
                << m.TypeKey << " \"" << list->itemText(i).toStdString() << "\"";
    }
}

// Every editor's frequency-hopping power list: "+20 dbm" down to "0 dbm", then "-1 dbm", "-2 dbm".
TEST_F(EditorLook, FrequencyHoppingPowerItems)
{
    // Twenty-three items from +20 down to -2 in steps of one, with no sign on zero.
    const QStringList items = {"+20 dbm", "+19 dbm", "+18 dbm", "+17 dbm", "+16 dbm", "+15 dbm", "+14 dbm", "+13 dbm",
                               "+12 dbm", "+11 dbm", "+10 dbm", "+9 dbm",  "+8 dbm",  "+7 dbm",  "+6 dbm",  "+5 dbm",
                               "+4 dbm",  "+3 dbm",  "+2 dbm",  "+1 dbm",  "0 dbm",   "-1 dbm",  "-2 dbm"};
    for (const TModelFacts& m : ModelCatalog) {
        std::unique_ptr<IModelEditor> editor = CreateModelEditor(m.Row);
        TModelEditorFrm* form = Frame(*editor);
        ASSERT_NE(form, nullptr) << m.TypeKey;
        QStringList shown;
        // The items are collected in order, so the comparison checks order and count as well as
        // content.
        for (int i = 0; i < form->FHSS_dbm_cbb->count(); ++i)
            shown << form->FHSS_dbm_cbb->itemText(i);
        EXPECT_EQ(shown, items) << m.TypeKey;
    }
}

TEST_F(EditorLook, SelectedListItemIsDrawnInTheHighlightTextColour)
{
    TNumberComboBox list;
    list.addItems({QStringLiteral("+10 dBm")});
    TNumberItemDelegate delegate(&list);
    // Paints the same item twice, unselected then selected, each time on a fresh white 120 by 22
    // image with a new painter.
    for (bool selected : {false, true}) {
        QImage img(120, 22, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        QStyleOptionViewItem option;
        option.rect = img.rect();
        option.font = list.font();
        option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        delegate.paint(&p, option, list.model()->index(0, 0));
        // The painter must be ended before its pixels are read.
        p.end();
        // Unselected, both red and purple must appear somewhere; selected, neither may appear.
        EXPECT_EQ(CountColor(img, ToQColor(clRed)) > 0, !selected);
        EXPECT_EQ(CountColor(img, ToQColor(clPurple)) > 0, !selected);
        if (selected) {
            // More than 20 exactly white pixels must appear in the selected drawing.
            EXPECT_GT(CountColor(img, QColor(Qt::white)), 20);
        }
    }
}

TEST_F(EditorLook, KovraAnd1700HaveTheirClientColourAndNoPageTabs)
{
    // Only these two rows are expected to lose their tabs; a third model is checked below for the
    // opposite.
    for (TModelRow row : {RowZKovra304, RowZorla1700}) {
        const char* name = ModelCatalog[row].TypeKey;
        std::unique_ptr<IModelEditor> editor = CreateModelEditor(row);
        TModelEditorFrm* form = Frame(*editor);
        ASSERT_NE(form, nullptr);
        form->show();
        QApplication::processEvents();
        // The window colour must be money green, and autoFillBackground must be on so that the
        // colour is actually painted.
        EXPECT_EQ(form->palette().color(QPalette::Window), ToQColor(clMoneyGreen)) << name;
        EXPECT_TRUE(form->autoFillBackground());
        EXPECT_FALSE(form->PageControl1->tabBar()->isVisible()) << name;
        // The step buttons still reach the second page.
        form->Next_Button1Click();
        // Index 1 is the second page, reached with the tab bar hidden.
        EXPECT_EQ(form->PageControl1->currentIndex(), 1);
    }
    // The other editors keep their tabs.
    std::unique_ptr<IModelEditor> editor = CreateModelEditor(RowZorla308);
    Frame(*editor)->show();
    EXPECT_TRUE(Frame(*editor)->PageControl1->tabBar()->isVisible());
}

TEST_F(EditorLook, TypedTimesAreHeldInRangeInView)
{
    THmsEdits hms(QStringLiteral("M1"), QStringLiteral("_Edt"));
    hms.show();
    // Making the editor the active window lets the key events sent below go to the focused box.
    QApplication::setActiveWindow(&hms);
    // Selecting all first makes the typed digits replace the previous value; each character
    // becomes a key press for the matching digit key, so '7' gives Qt::Key_7.
    auto type = [](QSpinBox* box, const QString& keys) {
        box->setFocus();
        box->selectAll();
        for (QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    };
    struct Case {
        QSpinBox* box;
        const char* typed;
        int shown;
    } cases[] = {{hms.Hour, "25", 18}, {hms.Hour, "19", 18}, {hms.Hour, "7", 7},
                 {hms.Minute, "75", 59}, {hms.Minute, "60", 59}, {hms.Second, "99", 59}, {hms.Second, "42", 42}};
    for (const Case& c : cases) {
        type(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->value(), c.shown) << c.box->objectName().toStdString() << " " << c.typed;
        // The text must match too, so a clamped value shown with the typed digits still fails.
        EXPECT_EQ(c.box->text(), QString::number(c.shown));
    }
    // The arrows still step one beyond the range so that the editors' handlers can wrap.
    hms.Hour->setValue(18);
    // From 18, one step up gives 19.
    hms.Hour->stepUp();
    EXPECT_EQ(hms.Hour->value(), 19);
}


// The status bar at the design size: the status monitor's texts and the side text show whole,
// whatever board is on the programmer.
TEST_F(EditorLook, StatusTextsShowWholeAtDesignSize)
{
    struct Design { TModelRow row; QSize size; };
    // Each editor's design size, in pixels, that the status panels must fit.
    static constexpr Design designs[] = {{RowZorla304, {1000, 680}},   {RowZorla307, {1000, 720}},
                                         {RowZorla308, {1000, 720}},   {RowZorla312, {1000, 720}},
                                         {RowZorlaVanto, {1000, 720}}, {RowZKovra304, {832, 549}},
                                         {RowZorla1700, {835, 570}}};
    // The check on the table's rows runs at compile time, so a table that fails it stops the
    // build.
    static_assert(ModelRowCheck<FirstRowNotHeldOnce(designs, [](const Design& d) { return d.row; })>::Passes);
    // The board texts cover a failure message, two EEPROM failure texts, and device names for
    // given identifiers. Below they are joined by each model's own transmitter boards and the
    // other boards, each with a version suffix.
    QStringList boards = {MsgText[122], QStringLiteral("Read EEPROM Fail in USB programmer..."),
                          QStringLiteral("Write EEPROM Fail in USB programmer..."), DeviceTypeName(ReceiverEEID, 0x13),
                          DeviceTypeName(ReceiverEEID, 3), DeviceTypeName(0x1234, 1)};
    for (const TModelFacts& m : ModelCatalog)
        for (std::uint16_t eeid : OwnTxEEIDs(m))
            boards << DeviceTypeName(eeid, 1) + QStringLiteral(" (version: 04.24)");
    for (const TOtherBoard& b : OtherBoards)
        boards << DeviceTypeName(b.EEID, 1) + QStringLiteral(" (version: 04.24)");
    for (const Design& d : designs) {
        std::unique_ptr<IModelEditor> editor = CreateModelEditor(d.row);
        TModelEditorFrm* form = Frame(*editor);
        form->show();
        // Resizing after show sets the exact design size; processing events then lays out the
        // status bar at that size.
        form->resize(d.size);
        QApplication::processEvents();
        for (const QString& board : boards) {
            // Every board text is paired with both side texts, so each design size checks twice as
            // many combinations as there are board texts.
            for (const QString& side : {MsgText[99], MsgText[110]}) {
                form->StatusBar1->SetPanelText(0, MsgText[124]);
                form->StatusBar1->SetPanelText(1, board);
                form->StatusBar1->SetPanelText(2, side);
                // Every label in the status bar must report no caption problem; the message names
                // the model, the panel and its text.
                for (QLabel* panel : form->StatusBar1->findChildren<QLabel*>())
                    EXPECT_EQ(CaptionProblem(panel), QString())
                        << ModelCatalog[d.row].TypeKey << " " << panel->objectName().toStdString() << " \""
                        << panel->text().toStdString() << "\"";
            }
        }
    }
}
