/*
 * Drives InputFilters::FieldFilter on a real QLineEdit with QTest key clicks and checks the
 * field's text, and for range fields its caret, afterwards. The range table installs
 * RangeKeyRefused as the refusal function on a field holding "12" with the caret after "1". The
 * count table wraps CountKeyDown in a lambda that passes the live field and a per-row limit. Each
 * row builds a fresh field and filter, places the caret or selection, and sends one key.
 */
#include "InputFilters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QtTest>

// The key filters of the number fields, fed with real key presses.
class TestInputFilters : public QObject
{
    Q_OBJECT
private slots:
    void rangeKeys_data();
    void rangeKeys();
    void countKeys_data();
    void countKeys();
};

void TestInputFilters::rangeKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");   // what the field holds afterwards (it held "12", caret after "1")
    QTest::addColumn<int>("caret");

    // Kept as an int so that every row streams the same column type for its modifiers.
    const int none = Qt::NoModifier;
    // The digit goes in at the caret: "1|2" becomes "152", and the caret moves past the 5 to 2.
    QTest::newRow("digit") << int(Qt::Key_5) << none << "152" << 2;
    QTest::newRow("keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "172" << 2;
    // A minus is let through even between digits, giving "1-2".
    QTest::newRow("minus, anywhere") << int(Qt::Key_Minus) << none << "1-2" << 2;
    // Backspace takes the "1" before the caret, so the caret falls to 0.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "2" << 0;
    // Delete takes the "2" after the caret, so the caret stays at 1.
    QTest::newRow("forward delete") << int(Qt::Key_Delete) << none << "1" << 1;
    QTest::newRow("left") << int(Qt::Key_Left) << none << "12" << 0;
    QTest::newRow("right") << int(Qt::Key_Right) << none << "12" << 2;
    // From here to page down, text and caret stay "12" and 1. Each of these keys is swallowed or
    // has no effect, and that includes Home and End, which would otherwise move the caret.
    QTest::newRow("up") << int(Qt::Key_Up) << none << "12" << 1;
    // Shift+Left moves the caret to 0 and selects the "1" without changing the text.
    QTest::newRow("shift+left selects") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << "12" << 0;
    QTest::newRow("letter") << int(Qt::Key_A) << none << "12" << 1;
    QTest::newRow("period") << int(Qt::Key_Period) << none << "12" << 1;
    QTest::newRow("comma") << int(Qt::Key_Comma) << none << "12" << 1;
    QTest::newRow("plus") << int(Qt::Key_Plus) << none << "12" << 1;
    QTest::newRow("space") << int(Qt::Key_Space) << none << "12" << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << none << "12" << 1;
    QTest::newRow("enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "12" << 1;
    QTest::newRow("escape") << int(Qt::Key_Escape) << none << "12" << 1;
    QTest::newRow("home") << int(Qt::Key_Home) << none << "12" << 1;
    QTest::newRow("end") << int(Qt::Key_End) << none << "12" << 1;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << none << "12" << 1;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << none << "12" << 1;
    // Select all leaves the caret at the end, 2.
    QTest::newRow("command: select all") << int(Qt::Key_A) << int(Qt::ControlModifier) << "12" << 2;
    // What a paste brings in is put right when the field loses the focus.
    QTest::newRow("command: paste") << int(Qt::Key_V) << int(Qt::ControlModifier) << "1a.b2" << 4;
}

void TestInputFilters::rangeKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, caret);

    // Set before every row so the paste row always brings the same text.
    QGuiApplication::clipboard()->setText(QStringLiteral("a.b"));
    QLineEdit field(QStringLiteral("12"));
    // The third argument is left null in every use shown here.
    new InputFilters::FieldFilter(&field, &InputFilters::RangeKeyRefused, nullptr);
    // With the caret between the digits, keys that act to its left and to its right each show a
    // different result.
    field.setCursorPosition(1);
    QTest::keyClick(&field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field.text(), text);
    QCOMPARE(field.cursorPosition(), caret);
}

void TestInputFilters::countKeys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength"); // 0: caret at selStart
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("after");

    // An empty field refuses a leading 0.
    QTest::newRow("empty, 0 refused") << "" << 0 << 0 << int(Qt::Key_0) << 99 << "";
    // "9" followed by 9 gives 99, which is still within the limit of 99, so the key passes.
    QTest::newRow("9 then 9") << "9" << 1 << 0 << int(Qt::Key_9) << 99 << "99";
    // A third 9 would make 999, which is past 99, so the key is dropped.
    QTest::newRow("99 then 9 refused") << "99" << 2 << 0 << int(Qt::Key_9) << 99 << "99";
    // The typed digit replaces the whole selection, leaving "5".
    QTest::newRow("99 selected, 5") << "99" << 0 << 2 << int(Qt::Key_5) << 99 << "5";
    // With a limit of 9, appending 2 to "4" would give 42, so the key is refused.
    QTest::newRow("columns 4 then 2 refused") << "4" << 1 << 0 << int(Qt::Key_2) << 9 << "4";
    QTest::newRow("columns 4 selected, 2") << "4" << 0 << 1 << int(Qt::Key_2) << 9 << "2";
    // The digit goes in before the existing 5, and the field ends as "35".
    QTest::newRow("caret first, 3: candidate 53") << "5" << 0 << 0 << int(Qt::Key_3) << 99 << "35";
    // Unlike on an empty field, a 0 typed before an existing 5 is let through, giving "05".
    QTest::newRow("caret first, 0: candidate 50") << "5" << 0 << 0 << int(Qt::Key_0) << 99 << "05";
    // Replacing the selected "1" would give "423", which is past 99, so the field keeps "123".
    QTest::newRow("refused over a selection")
        << "123" << 0 << 1 << int(Qt::Key_4) << 99 << "123";
    // Replacing the selected "4" with 7 gives "75", which is within 99.
    QTest::newRow("accepted over a part") << "45" << 0 << 1 << int(Qt::Key_7) << 99 << "75";
    // Letters, spaces and minus signs are dropped in count fields, although range fields accept
    // the minus.
    QTest::newRow("letter dropped") << "4" << 1 << 0 << int(Qt::Key_A) << 9 << "4";
    QTest::newRow("space dropped") << "4" << 1 << 0 << int(Qt::Key_Space) << 9 << "4";
    QTest::newRow("minus dropped") << "4" << 1 << 0 << int(Qt::Key_Minus) << 9 << "4";
    // Editing and navigation keys reach the field unchanged.
    QTest::newRow("backspace passes") << "45" << 2 << 0 << int(Qt::Key_Backspace) << 99 << "4";
    QTest::newRow("delete passes") << "45" << 0 << 0 << int(Qt::Key_Delete) << 99 << "5";
    QTest::newRow("home passes") << "45" << 2 << 0 << int(Qt::Key_Home) << 99 << "45";
}

void TestInputFilters::countKeys()
{
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, key);
    QFETCH(int, limit);
    QFETCH(QString, after);

    QLineEdit field(before);
    // The lambda reads the field at each key press, so CountKeyDown sees the current text and
    // selection together with this row's limit.
    new InputFilters::FieldFilter(
        &field, [&](const QString &k) { return InputFilters::CountKeyDown(field, k, limit); },
        nullptr);
    // A selLength of 0 means a plain caret at selStart.
    if (selLength > 0)
        field.setSelection(selStart, selLength);
    else
        field.setCursorPosition(selStart);
    QTest::keyClick(&field, Qt::Key(key));
    // Only the text is compared here, and the caret is not checked.
    QCOMPARE(field.text(), after);
}

QTEST_MAIN(TestInputFilters)
#include "tst_InputFilters.moc"
