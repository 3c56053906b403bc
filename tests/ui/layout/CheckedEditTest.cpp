/*
 * Checks CCheckedEdit, a line edit that accepts only a number within the bounds set by SetMinimum
 * and SetMaximum. Parameterized and plain cases pin down which texts count as valid, how
 * whole-number mode behaves, and when the balloon has body text. The WeeklyField fixture types
 * into a shown field and follows the balloons it opens, replaces and closes, and the text it puts
 * back when the focus leaves. VisibleBalloons is the only way the tests see balloons, and Tick
 * stands in for time in the timeout test.
 */
#include "UiTestSupport.h"

#include "ui/widgets/CBalloonMsgWnd.h"
#include "ui/widgets/CCheckedEdit.h"
#include "ui/resources/ControlIds.h"
#include "ui/layout/ControlLookup.h"
#include "ui/layout/LayoutDialog.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {
// One input text, and whether the field with bounds 1 to 52 should accept it.
struct ValidityCase {
    std::string text;
    bool acceptable;
};

// Lets googletest print a case as its quoted text, so empty or space-padded inputs are visible in
// failure messages.
std::ostream& operator<<(std::ostream& out, const ValidityCase& c)
{
    return out << '"' << c.text << '"';
}

class CheckedEditValidity : public testing::TestWithParam<ValidityCase> { };

TEST_P(CheckedEditValidity, AcceptsOnlyOneNumberWithinTheWeeklyRange)
{
    CCheckedEdit field;
    field.SetMinimum(1.0);
    field.SetMaximum(52.0);
    // setText alone decides validity here; the field is never shown.
    field.setText(QString::fromStdString(GetParam().text));
    EXPECT_EQ(field.IsValid(), GetParam().acceptable);
}

// The bounds are inclusive (1 and 52 pass, 52.01 fails), and a sign, fraction or exponent is
// allowed. Padding spaces, hex, a decimal comma, trailing letters, nan, inf and the empty text are
// all refused.
INSTANTIATE_TEST_SUITE_P(Texts, CheckedEditValidity,
                         testing::Values(ValidityCase{"1", true}, ValidityCase{"52", true},
                                         ValidityCase{"1.5", true}, ValidityCase{"3e1", true},
                                         ValidityCase{"+7", true}, ValidityCase{"0", false},
                                         ValidityCase{"53", false}, ValidityCase{"52.01", false},
                                         ValidityCase{"", false}, ValidityCase{" 5", false},
                                         ValidityCase{"5 ", false}, ValidityCase{"5a", false},
                                         ValidityCase{"0x10", false}, ValidityCase{"1,5", false},
                                         ValidityCase{"nan", false}, ValidityCase{"inf", false}));

TEST(CheckedEditValidity, WholeNumberFieldsRefuseFractionsAndExponents)
{
    CCheckedEdit field;
    field.SetMinimum(1.0);
    field.SetMaximum(52.0);
    // With whole numbers on, the text's form decides and not only its value: "2.0" and "1." fail
    // although they name whole numbers, while leading zeros as in "007" pass.
    field.SetWholeNumbers(true);
    for (const char* text : {"1", "52", "+7", "007"}) {
        field.setText(QString::fromLatin1(text));
        EXPECT_TRUE(field.IsValid()) << text;
    }
    for (const char* text : {"2.5", "2.0", "3e1", "1.", "53", "0"}) {
        field.setText(QString::fromLatin1(text));
        EXPECT_FALSE(field.IsValid()) << text;
    }
}

TEST(CheckedEditText, BalloonTextNamesTheRangeOnlyWhenBothBoundsAreSet)
{
    CCheckedEdit field;
    // With no bound or with only one bound the body text is empty; the range message appears only
    // once both bounds are set.
    EXPECT_EQ(field.BalloonText(), "");
    field.SetMinimum(1.0);
    EXPECT_EQ(field.BalloonText(), "");
    field.SetMaximum(52.0);
    EXPECT_EQ(field.BalloonText(), "Please enter a number between 1.0 and 52.0.");
}

// The weekly interval as its panel shows it: the checked field between two labels, with another
// field to move the focus to.
class WeeklyField : public testing::Test {
protected:
    void SetUp() override
    {
        field = new CCheckedEdit(&dialog);
        field->SetMinimum(1.0);
        field->SetMaximum(52.0);
        field->setText("1");
        other = new QLineEdit(&dialog);
        field->setGeometry(10, 10, 60, 22);
        other->setGeometry(10, 40, 60, 22);
        dialog.resize(200, 80);
        // This is fatal in SetUp, so no test runs against an unshown dialog.
        ASSERT_TRUE(ShowActive(dialog));
    }

    void Type(const QString& keys) { QTest::keyClicks(field, keys); }

    LayoutDialog dialog;
    CCheckedEdit* field = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(WeeklyField, LetterAfterANumberOpensOneBalloonDeletingItClosesIt)
{
    field->setFocus();
    // End moves the caret past "1", so the typed keys append.
    QTest::keyClick(field, Qt::Key_End);
    // "12" is within range, so no balloon opens.
    Type("2");
    EXPECT_TRUE(VisibleBalloons().empty());

    // "12a" is not a number, so one balloon opens with the field's BalloonText as its body.
    Type("a");
    auto balloons = VisibleBalloons();
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0]->Title(), "Invalid value");
    EXPECT_EQ(balloons[0]->Text(), "Please enter a number between 1.0 and 52.0.");
    // The field is 60 by 22, so its centre is (30, 11).
    EXPECT_EQ(balloons[0]->TipPosition(), field->mapToGlobal(QPoint(30, 11)))
        << "points at the field's centre";

    Type("b");
    EXPECT_EQ(VisibleBalloons().size(), 1u) << "the next change replaces the balloon";

    // Two backspaces take "12ab" back to "12", which is valid and closes the balloon.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "12");
    EXPECT_TRUE(VisibleBalloons().empty());
}

TEST_F(WeeklyField, LeavingWithAnUnacceptableTextPutsBackTheLastAcceptableOne)
{
    field->setText("7");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    // The text becomes "70", which is above 52.
    Type("0");
    ASSERT_EQ(VisibleBalloons().size(), 1u);

    // Losing the focus puts back "7", the text the field held on gaining focus, and closes the
    // balloon.
    other->setFocus();
    EXPECT_EQ(field->text(), "7");
    EXPECT_TRUE(VisibleBalloons().empty());
}

TEST_F(WeeklyField, FocusGainedWithAnUnacceptableTextMakesItTheOneRestored)
{
    other->setFocus();
    // The text is set while the focus is elsewhere, so the next focus gain records "60" as the
    // text to restore even though it is out of range.
    field->setText("60");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_End);
    Type("x");

    // On leaving, "60x" is replaced by "60".
    other->setFocus();
    EXPECT_EQ(field->text(), "60");
    EXPECT_EQ(VisibleBalloons().size(), 1u)
        << "the text put back is still not acceptable, and its balloon says so";
}

TEST_F(WeeklyField, FieldWithOneBoundOpensBalloonsWithoutBodyText)
{
    CCheckedEdit lowerOnly(&dialog);
    lowerOnly.SetMinimum(1.0);
    // 0 is below the only bound, so a balloon opens; with one bound its BalloonText is empty.
    lowerOnly.setText("0");
    const auto balloons = VisibleBalloons();
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0]->Title(), "Invalid value");
    EXPECT_EQ(balloons[0]->Text(), "");
}

TEST_F(WeeklyField, BalloonLeftAloneEndsAfterTenSecondsOfVisibility)
{
    field->setFocus();
    Type("x");
    ASSERT_EQ(VisibleBalloons().size(), 1u);
    CBalloonMsgWnd* balloon = VisibleBalloons()[0];

    // The messages count each tick as 30 ms: 333 ticks is 9990 ms and still visible, and the 334th
    // reaches 10020 ms, past ten seconds.
    while (balloon->VisibleTicks() < 333)
        balloon->Tick();
    EXPECT_EQ(VisibleBalloons().size(), 1u) << "9990 ms";
    balloon->Tick();
    EXPECT_TRUE(VisibleBalloons().empty()) << "10020 ms";

    // The field's next change finds its old balloon gone and opens a new one.
    Type("y");
    EXPECT_EQ(VisibleBalloons().size(), 1u);
}

TEST_F(WeeklyField, ClickOnTheBalloonHidesIt)
{
    field->setFocus();
    Type("x");
    ASSERT_EQ(VisibleBalloons().size(), 1u);
    // Clicking the balloon itself hides it without taking the focus from the field.
    QTest::mouseClick(VisibleBalloons()[0], Qt::LeftButton);
    EXPECT_TRUE(VisibleBalloons().empty());
    EXPECT_TRUE(field->hasFocus()) << "the balloon never takes the focus";
}
} // namespace
