#include "DateHelpers.h"
#include "XmlFixture.h"

#include "recurrence/FrequencyWeekly.h"
#include "recurrence/Vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <initializer_list>
#include <vector>

namespace {
// A rule on exactly these days, counting its weeks from the week of start.
std::shared_ptr<FrequencyWeekly> Weekly(std::initializer_list<std::int32_t> days, int interval,
                                        Date start = D(2010, 6, 7))
{
    auto rule = std::make_shared<FrequencyWeekly>();
    for (auto& [day, on] : rule->active_weekdays)
        on = std::find(days.begin(), days.end(), day) != days.end();
    rule->every_n_weeks = interval;
    rule->start = start;
    return rule;
}

// Each step asks with the last answer, as a schedule does.
std::vector<Date> Series(const FrequencyWeekly& rule, Date after, std::size_t count)
{
    std::vector<Date> dates;
    while (dates.size() < count)
        dates.push_back(after = rule.NextAfter(after));
    return dates;
}
} // namespace

TEST(FrequencyWeekly, FallsDueLaterInADueWeekOrInTheNextDueWeek)
{
    struct Case {
        std::initializer_list<std::int32_t> days;
        int interval;
        Date start, after, due;
    } const cases[] = {
        {{Monday, Thursday}, 1, D(2010, 6, 7), D(2010, 6, 7), D(2010, 6, 10)},
        {{Monday, Thursday}, 1, D(2010, 6, 7), D(2010, 6, 10), D(2010, 6, 14)},
        // Every week is due whatever the start.
        {{Monday, Thursday}, 1, D(2031, 1, 1), D(2010, 6, 10), D(2010, 6, 14)},
        {{Monday}, 2, D(2010, 6, 14), D(2010, 6, 6), D(2010, 6, 14)},
        {{Monday}, 2, D(2010, 6, 14), D(2010, 6, 14), D(2010, 6, 28)},
        // Any day of a week starts it, and the weeks before the start are due in the same rhythm.
        {{Monday}, 2, D(2010, 6, 20), D(2010, 6, 6), D(2010, 6, 14)},
        {{Monday}, 2, D(2010, 6, 16), D(2010, 5, 20), D(2010, 5, 31)},
        {{Monday}, 2, D(2010, 6, 16), D(2010, 5, 31), D(2010, 6, 14)},
        // The start decides, not the day asked about: the same day, another start, another week.
        {{Monday}, 2, D(2010, 6, 7), D(2010, 6, 6), D(2010, 6, 7)},
        {{Monday, Wednesday}, 2, D(2010, 6, 7), D(2010, 6, 7), D(2010, 6, 9)},
        {{Monday, Wednesday}, 2, D(2010, 6, 7), D(2010, 6, 9), D(2010, 6, 21)},
        {{Monday, Wednesday}, 2, D(2010, 6, 7), D(2010, 6, 12), D(2010, 6, 21)},
        {{Monday, Wednesday}, 2, D(2010, 6, 14), D(2010, 6, 7), D(2010, 6, 14)},
        {{Monday}, 2, D(2010, 6, 7), D(2010, 6, 9), D(2010, 6, 21)},
        {{Sunday}, 3, D(2010, 6, 21), D(2010, 6, 6), D(2010, 6, 27)},
        {{Sunday}, 3, D(2010, 6, 21), D(2010, 6, 5), D(2010, 6, 6)},
        {{Wednesday}, 1, D(2010, 6, 7), D(2010, 6, 9), D(2010, 6, 16)},
        {{Wednesday}, 0, D(2010, 6, 14), D(2010, 6, 9), D(2010, 6, 16)},
        {{Wednesday}, -3, D(2010, 6, 14), D(2010, 6, 9), D(2010, 6, 16)},
        {{Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday},
         3,
         D(2010, 6, 7),
         D(2010, 6, 7),
         D(2010, 6, 8)},
        {{Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday},
         3,
         D(2010, 6, 7),
         D(2010, 6, 13),
         D(2010, 6, 28)},
        {{}, 1, D(2010, 6, 7), D(2010, 6, 9), D(2010, 6, 16)},
        {{}, 2, D(2010, 6, 7), D(2010, 6, 9), D(2010, 6, 23)},
        {{Sunday}, 1, D(2010, 6, 7), D(2010, 12, 31), D(2011, 1, 2)},
        // Weeks across a year's end and a start centuries away are counted all the same.
        {{Friday}, 4, D(2010, 12, 27), D(2010, 12, 31), D(2011, 1, 28)},
        {{Friday}, 4, D(1601, 1, 1), D(2010, 6, 7), D(2010, 6, 18)},
        {{Friday}, 4, D(9000, 1, 1), D(2010, 6, 7), D(2010, 6, 25)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Weekly(c.days, c.interval, c.start)->NextAfter(c.after), c.due)
            << c.interval << " from " << c.start << " after " << c.after;
}

TEST(FrequencyWeekly, GivesAllItsDaysOfOneWeekThenSkipsTheInterval)
{
    // Monday and Wednesday every 2 weeks over six weeks, from the week of 14 June.
    EXPECT_EQ(Series(*Weekly({Monday, Wednesday}, 2, D(2010, 6, 14)), D(2010, 6, 6), 6),
              (std::vector<Date>{D(2010, 6, 14), D(2010, 6, 16), D(2010, 6, 28), D(2010, 6, 30),
                                 D(2010, 7, 12), D(2010, 7, 14)}));
    // Every day every 3 weeks: one whole week, then two weeks without.
    const std::vector<Date> days
        = Series(*Weekly({Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday}, 3, D(2010, 6, 27)),
                 D(2010, 6, 6), 9);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(days[i], D(2010, 6, 21 + i));
    EXPECT_EQ(days[7], D(2010, 7, 12));
    EXPECT_EQ(days[8], D(2010, 7, 13));
}

TEST(FrequencyWeekly, RaisesTheYearRangeErrorPastTheCalendarsEnd)
{
    EXPECT_EQ(Weekly({Monday}, 2, D(9999, 12, 20))->NextAfter(D(9999, 12, 14)), D(9999, 12, 20));
    EXPECT_THROW(Weekly({Monday}, 2, D(9999, 12, 20))->NextAfter(D(9999, 12, 20)), std::out_of_range);
    EXPECT_THROW(Weekly({Monday}, 2, D(1400, 1, 6))->NextAfter(D(9999, 12, 31)), std::out_of_range);
}

TEST(FrequencyWeekly, DescribesItsDays)
{
    struct Case {
        std::initializer_list<std::int32_t> days;
        int interval;
        const wchar_t* text;
    } const cases[] = {
        {{Monday, Tuesday, Wednesday, Thursday, Friday}, 1, L"Weekly on weekdays"},
        {{Saturday, Sunday}, 2, L"Every 2 weeks on weekend days"},
        {{Monday, Tuesday, Thursday}, 1, L"Weekly on Monday, Tuesday and Thursday"},
        {{Friday, Sunday}, 1, L"Weekly on Friday and Sunday"},
        {{Wednesday}, 4, L"Every 4 weeks on Wednesday"},
        {{Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday}, 1, L"Every day"},
        {{Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday}, 3, L"Every 3 weeks on every day"},
        {{Monday, Tuesday, Wednesday, Thursday, Friday, Saturday},
         1,
         L"Weekly on Monday, Tuesday, Wednesday, Thursday, Friday and Saturday"},
        {{}, 1, L"Weekly on no days selected"},
        {{Monday}, 0, L"Every 0 weeks on Monday"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Weekly(c.days, c.interval)->GetDescription(), c.text);
}

TEST(FrequencyWeekly, WritesEveryDayInOrder)
{
    const XmlNode parent = NewXmlRoot();
    ASSERT_TRUE(Weekly({Tuesday, Sunday}, 2, D(2010, 6, 9))->SaveXml(parent));
    const XmlNode element = parent.FindChildElement(L"weekly", false);
    EXPECT_EQ(element.GetAttribute(L"every_n_weeks"), L"2");
    EXPECT_EQ(element.GetAttribute(L"start"), L"2010-Jun-09");
    const XmlNodeList days = element.SelectNodes(L"active_weekdays/day");
    ASSERT_EQ(days.Count(), 7);
    const wchar_t* names[] = {L"mon", L"tue", L"wed", L"thu", L"fri", L"sat", L"sun"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(days.Item(i).GetAttribute(L"name"), names[i]);
        EXPECT_EQ(days.Item(i).GetAttribute(L"enabled"), i == 1 || i == 6 ? L"true" : L"false");
    }

    FrequencyWeekly reread;
    ASSERT_TRUE(reread.LoadXml(element));
    EXPECT_EQ(reread.active_weekdays, Weekly({Tuesday, Sunday}, 2)->active_weekdays);
    EXPECT_EQ(reread.every_n_weeks, 2);
    EXPECT_EQ(reread.start, D(2010, 6, 9));
}

// Every week is due whatever the start: a rule of every week is written as before rules had a start,
// and one without a start, or with one the calendar cannot read, counts from the day it is given.
TEST(FrequencyWeekly, WritesItsStartOnlyWhenItCounts)
{
    const XmlNode parent = NewXmlRoot();
    ASSERT_TRUE(Weekly({Friday}, 1, D(2010, 6, 9))->SaveXml(parent));
    EXPECT_EQ(parent.FindChildElement(L"weekly", false).GetAttribute(L"start"), L"");

    struct Case {
        const char* xml;
        Date start;
    } const cases[] = {
        {R"(<weekly every_n_weeks="2" start="2011-Feb-03"/>)", D(2011, 2, 3)},
        {R"(<weekly every_n_weeks="2" start="2011/2/3"/>)", D(2011, 2, 3)},
        {R"(<weekly every_n_weeks="2"/>)", D(2008, 5, 5)},
        {R"(<weekly every_n_weeks="2" start=""/>)", D(2008, 5, 5)},
        {R"(<weekly every_n_weeks="2" start="2011-Feb-30"/>)", D(2008, 5, 5)},
        {R"(<weekly every_n_weeks="2" start="soon"/>)", D(2008, 5, 5)},
    };
    for (const auto& c : cases) {
        FrequencyWeekly rule;
        ASSERT_TRUE(rule.LoadXml(ParseXml(c.xml), D(2008, 5, 5))) << c.xml;
        EXPECT_EQ(rule.start, c.start) << c.xml;
    }
    FrequencyWeekly rule;
    ASSERT_TRUE(rule.LoadXml(ParseXml(R"(<weekly every_n_weeks="2"/>)")));
    EXPECT_EQ(rule.start, D(2000, 1, 3));
}

TEST(FrequencyWeekly, ReadsTolerantly)
{
    FrequencyWeekly rule;
    ASSERT_TRUE(rule.LoadXml(ParseXml(R"(<weekly every_n_weeks="3"><active_weekdays>
        <day name="fri" enabled="true"/>
        <day name="fri" enabled="false"/>
        <day name="sat" enabled="TRUE"/>
        <day name="sun" enabled="true"/>
        <day name="Thu" enabled="true"/>
        </active_weekdays></weekly>)")));
    // A later entry overrides an earlier one; an unknown name counts as Monday.
    EXPECT_EQ(rule.active_weekdays, Weekly({Monday, Sunday}, 3)->active_weekdays);
    EXPECT_EQ(rule.every_n_weeks, 3);
}

// A new rule has its Monday from the start, so that it is saved as it is shown and read back as it
// was saved; the days a file names are all a read rule has.
TEST(FrequencyWeekly, SwitchesMondayOnWhenNoDayIs)
{
    FrequencyWeekly rule;
    EXPECT_EQ(rule.GetDescription(), L"Weekly on Monday");
    const XmlNode parent = NewXmlRoot();
    ASSERT_TRUE(rule.SaveXml(parent));
    EXPECT_EQ(parent.SelectNodes(L"weekly/active_weekdays/day[@enabled='true']").Count(), 1);
    ASSERT_TRUE(rule.LoadXml(
        ParseXml(R"(<weekly><active_weekdays><day name="tue" enabled="true"/></active_weekdays></weekly>)")));
    EXPECT_EQ(rule.GetDescription(), L"Weekly on Tuesday");
    ASSERT_TRUE(rule.LoadXml(ParseXml(
        R"(<weekly><active_weekdays><day name="tue" enabled="false"/></active_weekdays></weekly>)")));
    EXPECT_EQ(rule.GetDescription(), L"Weekly on Monday");
    EXPECT_FALSE(rule.LoadXml(ParseXml(R"(<daily every_n_weeks="2"/>)")));
    EXPECT_EQ(rule.every_n_weeks, 1);
}
