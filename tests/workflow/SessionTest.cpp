// The session that the window and the web page both hold: a kind chosen again starts
// afresh, the material list follows the object and the diameter, and a calculation is
// judged against the inputs it was made from.
#include "Session.h"

#include <gtest/gtest.h>

namespace workflow {
namespace {

using C = Control;

TEST(Session, TheKindChosenAgainStartsAfresh) {
    Session session;
    session.ChooseKind(3);
    EXPECT_EQ(session.Current().Field(C::RzNumericEdit21), 0.5); // the channel's height
    session.SetField(C::RzNumericEdit21, 2);
    session.SetField(C::RzNumericEdit17, 3);
    session.Calculate(",");
    EXPECT_EQ(session.Shown().Text(), "50,0");
    EXPECT_TRUE(session.Shown().CurrentCheck(session.Current()));

    session.ChooseKind(3);
    EXPECT_EQ(session.Shown().Text(), "0");
    EXPECT_EQ(session.Current().Field(C::RzNumericEdit21), 0.5);
    EXPECT_EQ(session.Current().Field(C::RzNumericEdit17), 1.8);
    EXPECT_FALSE(session.Shown().CurrentCheck(session.Current()));
}

TEST(Session, TheMaterialListFollowsTheObjectAndTheDiameter) {
    Session session;
    session.ChooseKind(0);
    EXPECT_EQ(session.Current().materialValue, "4"); // «Цилиндр ЗОРБАЛИТ - 80»
    session.SetChoice(C::RzRadioGroup1, 1);          // a plane
    EXPECT_EQ(session.Materials().ChosenRow(), 0u);
    EXPECT_EQ(session.Current().materialValue, session.Materials().ChosenValue());
    session.SetChoice(C::RzRadioGroup1, 0);          // a pipe again
    EXPECT_EQ(session.Current().materialValue, "4"); // «Цилиндр ЗОРБАЛИТ - 80»
    session.SetChoice(C::RzComboBox3, 99);           // no such diameter: nothing changes
    EXPECT_EQ(session.Current().Choice(C::RzComboBox3), 7);

    // A calculation, then an input changed: the result no longer belongs to the inputs, and
    // no row is added for them.
    session.SetField(C::RzNumericEdit2, 150);
    session.Calculate(",");
    EXPECT_TRUE(session.RowToAdd("", ",").row);
    session.SetField(C::RzNumericEdit2, 151);
    EXPECT_FALSE(session.RowToAdd("", ",").row);
}

} // namespace
} // namespace workflow
