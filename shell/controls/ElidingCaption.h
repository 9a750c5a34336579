#pragma once
// Captions that show whole when they fit their control and otherwise end in an ellipsis after a
// whole character; the control's text itself stays whole (it is what the translator sees).
#include <QLabel>
#include <QPushButton>

class QFontMetrics;

// `text` as it is shown in `room` pixels: whole when it fits, else without its trailing blanks
// when that fits, else cut short after a whole character with an ellipsis.
QString ElidedCaption(const QFontMetrics& fm, const QString& text, int room);

// A push button whose caption, when it is wider than the button, is shown cut short.
class TElidingButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    // The caption as the button shows it.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int TextRoom() const;
};

// A label whose text, when it does not fit the label (wrapped, for a word-wrapping label), is
// shown on one line cut short. A line of text sits where the label's alignment puts it, lowered or
// raised as far as needed to keep the ink of its glyphs inside the label (capitals with marks rise
// above the font's ascent); the label asks for that much height.
class TElidingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    // The text as the label shows it.
    QString ShownText() const;
    // Where the label draws its text: the contents less the margin and the indent.
    QRect TextRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // The label shows plain text on one line.
    bool OneLine(const QString& shown) const;
    QSize WithInkRoom(QSize s) const;
};
