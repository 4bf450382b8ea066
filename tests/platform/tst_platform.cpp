/*
 * Tests for Platform's service locator, which hands out the beeper, the keyboard and the message
 * boxes, and for QtMessageBoxes, which shows a real QMessageBox. Fakes are put in place through
 * Scoped* objects, and the previous service returns when each one leaves scope. The real box runs
 * modally, so answerBox arms a zero-delay timer before show. When the box is up, the timer answers
 * it with a button or a key and collects its plain-text labels on the way.
 */
#include "PlatformFakes.h"
#include "Beeper.h"
#include "Clock.h"
#include "Keyboard.h"
#include "MessageBoxes.h"
#include "Platform.h"
#include "UrlOpener.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Acts on the message box once it is up: presses the button with the caption, or Escape, or
// Return when the caption is empty; notes the texts of its labels first.
void answerBox(const QString &caption, int key, QStringList *labels)
{
    // The zero-delay timer fires on an event-loop turn inside the modal loop that shows the box.
    // If no box is active yet, it posts a new timer rather than recursing on the stack.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            answerBox(caption, key, labels); // not up yet: look again on the next turn
            return;
        }
        // Only labels shown as plain text are collected, so finding the message and the
        // explanation here shows that their markup was not rendered.
        for (QLabel *label : box->findChildren<QLabel *>())
            if (!label->text().isEmpty() && label->textFormat() == Qt::PlainText)
                labels->append(label->text());
        if (!caption.isEmpty()) {
            // Clicks the button whose text matches the caption; no key is sent in this case.
            for (QAbstractButton *b : box->buttons())
                if (b->text() == caption)
                    b->click();
            return;
        }
        QTest::keyClick(box, Qt::Key(key));
    });
}

} // namespace

// The service locator and the real message box.
class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void fakesTakeTheirPlace()
    {
        // The real beeper is kept so the test can check that it returns once every fake is gone.
        Beeper *real = &Platform::beeper();
        {
            RecordingBeeper beeper;
            Platform::ScopedBeeper use(&beeper);
            Platform::beeper().beep();
            Platform::beeper().beep();
            QCOMPARE(beeper.count, 2);
            {
                RecordingBeeper inner;
                // Scopes nest: the inner fake takes over, and when its block ends the outer fake
                // is back, so the next beep counts 3 on it.
                Platform::ScopedBeeper useInner(&inner);
                Platform::beeper().beep();
                QCOMPARE(inner.count, 1);
            }
            Platform::beeper().beep();
            QCOMPARE(beeper.count, 3);
        }
        QCOMPARE(&Platform::beeper(), real);
        // Installing null does not replace the current beeper, so the real one stays.
        Platform::installBeeper(nullptr);
        QCOMPARE(&Platform::beeper(), real);
    }

    void keyboard()
    {
        FakeKeyboard keys;
        Platform::ScopedKeyboard use(&keys);
        QVERIFY(!Platform::keyboard().shiftHeld());
        // shiftHeld is true while Shift is among the held modifiers, even when Control is held as
        // well.
        keys.held = Qt::ShiftModifier | Qt::ControlModifier;
        QVERIFY(Platform::keyboard().shiftHeld());
    }

    void recordingBoxes()
    {
        RecordingMessageBoxes boxes;
        // Queued answers are used in order. Once they run out, msgBox gives Action, as the second
        // call shows.
        boxes.answers = {MessageBoxes::Button::Cancel};
        Platform::ScopedMessageBoxes use(&boxes);
        QCOMPARE(Platform::messageBoxes().msgBox(nullptr, QStringLiteral("one")), MessageBoxes::Button::Cancel);
        QCOMPARE(Platform::messageBoxes().msgBox(nullptr, QStringLiteral("two")), MessageBoxes::Button::Action);
        // Every message shown is recorded, whatever the answer was.
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[1].message, QStringLiteral("two"));
    }

    void clocks()
    {
        SystemClock clock;
        const double a = clock.milliseconds();
        QVERIFY(clock.milliseconds() >= a);
        QCOMPARE(clock.today(), QDate::currentDate());
    }

    // The real box: outside text stays plain, and each button answers as set.
    void qtBox_data()
    {
        QTest::addColumn<QString>("press"); // a caption, or empty for a key
        QTest::addColumn<int>("key");
        // escape is the button the box's Escape key is set to. The Escape rows check that pressing
        // Escape answers with that button.
        QTest::addColumn<int>("escape");
        QTest::addColumn<int>("answer");
        using B = MessageBoxes::Button;
        QTest::newRow("action") << "Open PDF" << 0 << int(B::Cancel) << int(B::Action);
        QTest::newRow("alternate") << "Show File..." << 0 << int(B::Cancel) << int(B::Alternate);
        QTest::newRow("cancel") << "Cancel" << 0 << int(B::Cancel) << int(B::Cancel);
        QTest::newRow("escape presses cancel") << "" << int(Qt::Key_Escape) << int(B::Cancel) << int(B::Cancel);
        QTest::newRow("escape set to alternate") << "" << int(Qt::Key_Escape) << int(B::Alternate) << int(B::Alternate);
        // Return presses the default button, which is the action button.
        QTest::newRow("return presses the default") << "" << int(Qt::Key_Return) << int(B::Cancel) << int(B::Action);
    }

    void qtBox()
    {
        QFETCH(QString, press);
        QFETCH(int, key);
        QFETCH(int, escape);
        QtMessageBoxes boxes;
        MessageBoxes::Message m;
        m.icon = MessageBoxes::Icon::Warning;
        // The markup and the ampersand must appear literally in the box's labels.
        m.message = QStringLiteral("Could not save <b>/tmp/a&b.pdf</b>");
        m.explanation = QStringLiteral("<i>Maybe the file is open?</i>");
        m.actionCaption = QStringLiteral("Open PDF");
        m.alternateCaption = QStringLiteral("Show File...");
        m.cancelCaption = QStringLiteral("Cancel");
        m.escapeButton = MessageBoxes::Button(escape);
        QStringList labels;
        // Armed before show, because the timer can only fire in the event loop that runs while the
        // box is up.
        answerBox(press, key, &labels);
        // QTEST compares the result with the answer column of the current row.
        QTEST(int(boxes.show(nullptr, m)), "answer");
        QVERIFY(labels.contains(m.message));
        QVERIFY(labels.contains(m.explanation));
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
