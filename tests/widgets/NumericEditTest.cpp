/*
 * Qt tests for NumericEdit, a line edit for numbers, each run in an EditWindow that pairs the edit
 * with a neighbouring QLineEdit to move focus to. Keys and pastes are filtered while typing, by
 * Mode (Integer or Decimal) and by a limit of seven digits before the separator. A refused input
 * emits inputRefused with a message and briefly tints the background. The value is read and
 * clamped to the range only when focus leaves, and rangeError carries the unclamped value, which
 * value() also still returns inside the handler. Text goes through the display pattern on
 * setValue, on entry and on leaving, and entered fires once per real focus entry.
 */
#include "NumericEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

// A window with the edit under test and a neighbour to move the focus to, under
// Russian settings unless told otherwise.
struct EditWindow {
    // The window owns the edit and the neighbour as Qt children. It is destroyed when EditWindow
    // is, deleting both.
    QWidget window;
    NumericEdit* edit = new NumericEdit(&window);
    QLineEdit* neighbour = new QLineEdit(&window);

    // The Russian default makes comma the decimal mark, which expected texts such as "1,5" and
    // messages in Russian rely on.
    explicit EditWindow(const QLocale& locale = QLocale(QLocale::Russian, QLocale::Russia)) {
        window.setLocale(locale);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(neighbour);
        // The window must be shown and activated before focus can move between the two fields;
        // ready() waits for that.
        window.show();
        window.activateWindow();
    }
    // The first field takes the focus when the window is activated; start elsewhere.
    bool ready() {
        // After activation, focus is moved to the neighbour, so the first enter() in each test is
        // a real entry into the edit.
        const bool active = QTest::qWaitForWindowActive(&window);
        leave();
        return active && neighbour->hasFocus();
    }
    void enter() { edit->setFocus(Qt::TabFocusReason); }
    void leave() { neighbour->setFocus(Qt::TabFocusReason); }
    // Clears the field with selectAll and del, then sends real key clicks, so the keys pass
    // through the edit's filter instead of setText.
    void type(const QString& keys) {
        enter();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, keys);
    }
};

// QTest runs each private slot as a test. A slot ending in _data supplies rows for the slot of the
// same name.
class NumericEditTest : public QObject {
    Q_OBJECT
private slots:
    void rangeHookSeesValueBeforeLimit_data();
    void rangeHookSeesValueBeforeLimit();
    void rangeAppliesOnLeavingNotOnSetting();
    void typingAcceptsOnlyWhatTheModeAllows_data();
    void typingAcceptsOnlyWhatTheModeAllows();
    void commaOrPointIsTheDecimalSeparatorInEveryLocale_data();
    void commaOrPointIsTheDecimalSeparatorInEveryLocale();
    void pastedNumbersAreReadAndWordsRefusedVisibly();
    void patternShownOnSetEnterAndLeave();
    void enteredOnceAndMayEmptyTheField();
    void readOnlyAndDisabled();
};

void NumericEditTest::rangeHookSeesValueBeforeLimit_data() {
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("hook");
    QTest::addColumn<double>("hookValue");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("above")          << -40.0 << 50.0   << "60"  << true  << 60.0  << "50";
    QTest::newRow("below")          << -40.0 << 50.0   << "-50" << true  << -50.0 << "-40";
    QTest::newRow("inside")         << -40.0 << 50.0   << "20"  << false << 0.0   << "20";
    QTest::newRow("empty is 0")     << -40.0 << 50.0   << ""    << false << 0.0   << "0";
    QTest::newRow("empty, min 1")   << 1.0   << 1000.0 << ""    << true  << 0.0   << "1";
    QTest::newRow("lone sign is 0") << 1.0   << 1000.0 << "-"   << true  << 0.0   << "1";
    // clang-format on
}

void NumericEditTest::rangeHookSeesValueBeforeLimit() {
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(QString, typed);
    QFETCH(bool, hook);
    QFETCH(double, hookValue);
    QFETCH(QString, shown);

    EditWindow w;
    QVERIFY(w.ready());
    w.edit->setDisplayFormat(",0,;,-0");
    w.edit->setRange(minimum, maximum);
    // Set in range before the handler is connected, so the hook sees only what leaving the field
    // produces.
    w.edit->setValue(7);

    QList<double> seen; // the hook's argument, then value() inside the hook
    // The handler stores its argument and then value(). Two equal entries show the value is not
    // yet clamped when rangeError fires.
    connect(w.edit, &NumericEdit::rangeError, w.edit,
            [&](double value) { seen << value << w.edit->value(); });
    w.type(typed);
    w.leave();

    if (hook)
        QCOMPARE(seen, (QList<double>{hookValue, hookValue}));
    else
        QVERIFY(seen.isEmpty());
    QCOMPARE(w.edit->text(), shown);
    // The C locale parses the expected text, e.g. "-40" into −40.0, so value() must agree with
    // what is shown.
    QCOMPARE(w.edit->value(), QLocale::c().toDouble(shown));
}

void NumericEditTest::rangeAppliesOnLeavingNotOnSetting() {
    // The humidity field: 0 from the start, 50 to 90 once the user has been in it.
    EditWindow w;
    QVERIFY(w.ready());
    w.edit->setRange(50, 90);
    QSignalSpy hook(w.edit, &NumericEdit::rangeError);
    // 0 lies outside 50..90, yet setting it neither fires the hook nor changes the text.
    w.edit->setValue(0);
    QCOMPARE(w.edit->text(), "0");
    QCOMPARE(hook.count(), 0);

    w.enter();
    w.leave();
    // Entering and leaving without typing clamps 0 to the minimum 50 and fires the hook once.
    QCOMPARE(hook.count(), 1);
    QCOMPARE(w.edit->value(), 50.0);
}

void NumericEditTest::typingAcceptsOnlyWhatTheModeAllows_data() {
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // clang-format off
    QTest::newRow("letters and late signs") << false << "12a-3+4"    << "1234"    << 1234.0;
    QTest::newRow("fraction rounds")        << false << "12,5"       << "12,5"    << 13.0;
    QTest::newRow("point in integer")       << false << "12.4"       << "12,4"    << 12.0;
    QTest::newRow("the million")            << false << "1000000"    << "1000000" << 1e6;
    QTest::newRow("minus the million")      << false << "-1000000"   << "-1000000" << -1e6;
    QTest::newRow("seven digits at most")   << false << "99999999"   << "9999999" << 1e6;
    QTest::newRow("leading minus")          << false << "-25"        << "-25"     << -25.0;
    QTest::newRow("negative half")          << false << "-2,5"       << "-2,5"    << -3.0;
    // Decimal mode keeps only the first separator: 1,2,5 becomes 1,25.
    QTest::newRow("one separator")          << true  << "1,2,5"      << "1,25"    << 1.25;
    QTest::newRow("point becomes comma")    << true  << "0.5"        << "0,5"     << 0.5;
    QTest::newRow("seven before separator") << true  << "12345678,5" << "1234567,5" << 1e6;
    // clang-format on
}

void NumericEditTest::typingAcceptsOnlyWhatTheModeAllows() {
    QFETCH(bool, decimals);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(double, value);

    EditWindow w;
    QVERIFY(w.ready());
    w.edit->setMode(decimals ? NumericEdit::Mode::Decimal : NumericEdit::Mode::Integer);
    w.edit->setDisplayFormat(decimals ? "0.####" : "0");
    w.type(keys);
    // Checked before leaving: the typed text is not reformatted while the field has focus.
    QCOMPARE(w.edit->text(), text); // the typed text stands while typing
    w.leave();
    QCOMPARE(w.edit->value(), value);
}

void NumericEditTest::commaOrPointIsTheDecimalSeparatorInEveryLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("pasted");
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    // The C locale groups digits with a comma, which a reader takes for the decimal one.
    const QLocale c = QLocale::c();
    // clang-format off
    QTest::newRow("ru, comma typed")  << russian << "0,3" << false;
    QTest::newRow("ru, point typed")  << russian << "0.3" << false;
    QTest::newRow("C, comma typed")   << c       << "0,3" << false;
    QTest::newRow("C, point typed")   << c       << "0.3" << false;
    QTest::newRow("C, comma pasted")  << c       << "0,3" << true;
    QTest::newRow("C, point pasted")  << c       << "0.3" << true;
    // clang-format on
}

void NumericEditTest::commaOrPointIsTheDecimalSeparatorInEveryLocale() {
    QFETCH(QLocale, locale);
    QFETCH(QString, input);
    QFETCH(bool, pasted);

    // The channel height: decimals, 0.1 to 5.
    EditWindow w(locale);
    QVERIFY(w.ready());
    w.edit->setMode(NumericEdit::Mode::Decimal);
    w.edit->setDisplayFormat(",0.###;(,0.###)");
    w.edit->setRange(0.1, 5);
    w.edit->setValue(1);
    if (pasted) {
        w.enter();
        QApplication::clipboard()->setText(input);
        w.edit->selectAll();
        w.edit->paste();
    } else {
        w.type(input);
    }
    w.leave();
    QCOMPARE(w.edit->value(), 0.3);
    // After leaving, the text uses the locale's own decimal mark: "0,3" in Russian, "0.3" in C.
    QCOMPARE(w.edit->text(), "0" + locale.decimalPoint() + "3");

    // The field never groups with a mark that could be read as a decimal separator, so that
    // its own text reads back the same when typed on.
    w.edit->clearRange();
    w.edit->setValue(1234.5);
    QCOMPARE(w.edit->text(), "1\u00A0234" + locale.decimalPoint() + "5");
    w.enter();
    // end(false) moves the cursor to the end without selecting, so "6" is appended and the grouped
    // text plus the new digit must read as 1234.56.
    w.edit->end(false);
    QTest::keyClicks(w.edit, "6");
    w.leave();
    QCOMPARE(w.edit->value(), 1234.56);
}

void NumericEditTest::pastedNumbersAreReadAndWordsRefusedVisibly() {
    EditWindow w;
    QVERIFY(w.ready());
    w.edit->setMode(NumericEdit::Mode::Decimal);
    w.edit->setValue(42);
    w.enter();
    QSignalSpy refused(w.edit, &NumericEdit::inputRefused);
    const auto paste = [&](const QString& clip) {
        QApplication::clipboard()->setText(clip);
        w.edit->selectAll();
        w.edit->paste();
        return w.edit->text();
    };
    // What a spreadsheet or a text puts around a number is dropped.
    QCOMPARE(paste("  35 \n"), "35");
    QCOMPARE(paste("1 500"), "1500");
    QCOMPARE(paste("1\u00A0500"), "1\u00A0500"); // grouped as the field itself groups

    QCOMPARE(paste("1.5"), "1,5");
    QCOMPARE(refused.count(), 0);

    // Each refused paste keeps the last accepted text and emits inputRefused once. The Base colour
    // turns 255,205,200, then must match the neighbour's again within 2 s. takeFirst empties the
    // spy, so the count is 1 on every pass.
    for (const QString& clip : {QStringLiteral("abc"), QStringLiteral("12 кг"),
                                QStringLiteral("1-2"), QStringLiteral("1,5,5")}) {
        QCOMPARE(paste(clip), "1,5"); // the field keeps its text
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.takeFirst().at(0).toString(), "Вставленный текст — не число");
        QCOMPARE(w.edit->palette().color(QPalette::Base), QColor(255, 205, 200)); // the flash
        QTRY_COMPARE_WITH_TIMEOUT(w.edit->palette().color(QPalette::Base),
                                  w.neighbour->palette().color(QPalette::Base), 2000);
    }

    // A key that makes no number is refused in so many words too.
    w.edit->setCursorPosition(1);
    QTest::keyClick(w.edit, Qt::Key_Minus);
    QCOMPARE(w.edit->text(), "1,5");
    QCOMPARE(refused.count(), 1);
    QVERIFY(refused.takeFirst().at(0).toString().contains("минус"));

    // An eighth digit before the comma, typed or pasted, is refused for what it is.
    QCOMPARE(paste("12345678"), "1,5");
    QCOMPARE(refused.takeFirst().at(0).toString(), "Не больше семи цифр до запятой");
    QCOMPARE(paste("1234567"), "1234567");
    w.edit->end(false);
    QTest::keyClick(w.edit, Qt::Key_8);
    QCOMPARE(w.edit->text(), "1234567");
    QCOMPARE(refused.takeFirst().at(0).toString(), "Не больше семи цифр до запятой");
    QCOMPARE(refused.count(), 0);
    QCOMPARE(paste("1,5"), "1,5");
    w.leave();
    QCOMPARE(w.edit->value(), 1.5);
}

void NumericEditTest::patternShownOnSetEnterAndLeave() {
    EditWindow w;
    QVERIFY(w.ready());
    // The expected grouped texts use the group mark of the window's locale rather than a fixed
    // character.
    const QString group = w.edit->locale().groupSeparator();
    w.edit->setMode(NumericEdit::Mode::Decimal);
    w.edit->setDisplayFormat(",0.###;(,0.###)");

    w.edit->setValue(1.8);
    QCOMPARE(w.edit->text(), "1,8");
    // The pattern's second part puts negatives in parentheses: −1000 shows as (1 000) with the
    // locale's group mark.
    w.edit->setValue(-1000);
    QCOMPARE(w.edit->text(), "(1" + group + "000)");

    // Text put in by the program is shown through the pattern on entry and kept on leaving.
    w.edit->setValue(1.23456);
    // setText changes only what is shown. On entry the stored 1.23456 is shown through the pattern
    // as 1,235, and leaving without typing keeps the full value.
    w.edit->setText("x");
    w.enter();
    QCOMPARE(w.edit->text(), "1,235");
    w.leave();
    QCOMPARE(w.edit->value(), 1.23456);

    w.type("1234,5");
    w.leave();
    QCOMPARE(w.edit->text(), "1" + group + "234,5");
    QCOMPARE(w.edit->value(), 1234.5);
}

void NumericEditTest::enteredOnceAndMayEmptyTheField() {
    EditWindow w;
    QVERIFY(w.ready());
    w.edit->setValue(0);
    QStringList textsOnEntry;
    // The handler clears a zero so typing starts in an empty field, and its log counts how often
    // entered fires.
    connect(w.edit, &NumericEdit::entered, w.edit, [&] {
        textsOnEntry << w.edit->text();
        if (w.edit->text() == "0") w.edit->setText({});
    });
    w.enter();
    QCOMPARE(textsOnEntry, QStringList{"0"});
    QCOMPARE(w.edit->text(), QString());

    // Losing and regaining the window's activation is not a new entry.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w.edit, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(w.edit, &in);
    QCOMPARE(textsOnEntry.size(), 1);

    // Typing into the emptied field gives 5, not 50.
    QTest::keyClicks(w.edit, "5");
    w.leave();
    QCOMPARE(w.edit->value(), 5.0);
}

void NumericEditTest::readOnlyAndDisabled() {
    EditWindow w;
    QVERIFY(w.ready());
    w.edit->setReadOnly(true);
    w.edit->setValue(12);
    w.enter();
    QTest::keyClicks(w.edit, "3");
    w.leave();
    // Keys typed into a read-only edit leave the value at 12.
    QCOMPARE(w.edit->value(), 12.0);

    w.edit->setReadOnly(false);
    w.edit->setEnabled(false);
    w.enter();
    // A disabled edit does not take focus at all.
    QVERIFY(!w.edit->hasFocus());
}

// Returns the test as a plain QObject, so the caller can run it with QTest without knowing the
// class. The included moc file supplies the Q_OBJECT code for a class declared in a .cpp file.
std::unique_ptr<QObject> MakeNumericEditTest() {
    return std::make_unique<NumericEditTest>();
}

#include "NumericEditTest.moc"
