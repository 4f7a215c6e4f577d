/*
 * Edits a number as text, with steps up and down. SpinEditModel accepts digits or nothing and
 * leaves the range to its owner, while its steps always land within the range. SpinEdit puts a
 * line edit on top and calls onChanged when the text really changes.
 */
#include "desktop/SpinEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace platform;

TEST(SpinEdit, TheEditTakesOnlyDigitsAndTheOwnerChecksTheRange)
{
    SpinEditModel model(1, 40);
    EXPECT_TRUE(model.setText(u"41"));
    EXPECT_EQ(model.value(), 41); // outside the range: the owner's to refuse
    // The last one is the full-width digit four, a digit to Unicode but not among 0 to 9. A
    // refused text leaves the old one, 41, in place.
    for (const std::u16string_view refused : {u"-1", u"4a", u" 4", u"\uFF14"})
        EXPECT_FALSE(model.setText(refused));
    EXPECT_EQ(model.text(), u"41");
    EXPECT_TRUE(model.setText(u""));
    EXPECT_EQ(model.value(), std::nullopt);
    // All digits, so the text is taken, but the number is too large to be given as a value.
    EXPECT_TRUE(model.setText(u"99999999999"));
    EXPECT_EQ(model.value(), std::nullopt);
}

TEST(SpinEdit, UpAndDownStepWithinTheRange)
{
    // From an empty text, up starts at the minimum and down at the maximum. At either end a step
    // changes nothing.
    const struct {
        std::u16string_view text;
        bool up;
        std::u16string_view after;
    } cases[] = {
        {u"9", true, u"10"},
        {u"9", false, u"8"},
        {u"40", true, u"40"},
        {u"1", false, u"1"},
        {u"55", false, u"40"}, // from outside the range, back into it
        {u"", true, u"1"},
        {u"", false, u"40"},
    };
    for (const auto& c : cases) {
        SpinEditModel model(1, 40);
        model.setText(c.text);
        c.up ? model.stepUp() : model.stepDown();
        EXPECT_EQ(model.text(), c.after) << std::string(c.text.begin(), c.text.end()) << c.up;
    }
}

TEST(SpinEdit, TheWidgetRefusesTypedLettersAndReportsEachChange)
{
    SpinEdit spin(1, 40);
    int changes = 0;
    spin.onChanged = [&changes] { ++changes; };
    spin.setValue(9);
    spin.edit().setFocus();
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&spin.edit(), &letter);
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(&spin.edit(), &digit);
    EXPECT_EQ(spin.model().text(), u"95");
    spin.stepUp();
    EXPECT_EQ(spin.edit().text(), QStringLiteral("40"));
    spin.stepUp(); // no change, no report
    // The three are setValue to 9, the typed 5 that makes 95, and the step from 95 back to 40. The
    // refused letter does not count.
    EXPECT_EQ(changes, 3);
}
