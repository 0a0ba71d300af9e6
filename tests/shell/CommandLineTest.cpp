/*
 * Runs command lines through CommandLine::read() and checks the action chosen, the complaints and
 * the text to print. Asking for help or the version changes the action, whereas an unknown option
 * or tool only adds a complaint and the program still runs. Each row of the table becomes one
 * test.
 */
#include "Plinvar/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

struct LineCase {
    const char* name;
    QStringList arguments; // after the program path
    Action action;
    QStringList complaintsContain; // one entry per complaint line, in order
    const char* textContains;
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// LineCase.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, UsageVersionAndComplaints) {
    const LineCase& c = GetParam();
    const CommandLine line = CommandLine::read(QStringList{"/usr/bin/plinvar"} + c.arguments, "1.2.3");
    EXPECT_EQ(line.action, c.action);
    // Has to end the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(line.complaints.size(), c.complaintsContain.size()) << line.complaints.join('|').toStdString();
    for (qsizetype n = 0; n < line.complaints.size(); ++n) {
        EXPECT_TRUE(line.complaints[n].startsWith("plinvar: ")) << line.complaints[n].toStdString();
        EXPECT_TRUE(line.complaints[n].contains(c.complaintsContain[n])) << line.complaints[n].toStdString();
        EXPECT_FALSE(line.complaints[n].contains('\n')) << "one line each";
    }
    EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.textContains))) << line.text.toStdString();
}

// In the last row the unknown option and the unknown tool give two complaints, in the order of the
// arguments, and the action remains run. The names also serve as test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    testing::Values(
        LineCase{"nothing", {}, Action::run, {}, ""},
        LineCase{"openOnATool", {"--open", "weather"}, Action::run, {}, ""},
        LineCase{"openAlone", {"--open"}, Action::run, {}, ""},
        LineCase{"help", {"--help"}, Action::help, {}, "--open <tool>"},
        LineCase{"shortHelp", {"-h"}, Action::help, {}, "Usage: plinvar"},
        LineCase{"helpWinsOverOpen", {"--open", "weather", "--help"}, Action::help, {}, "weather"},
        LineCase{"version", {"--version"}, Action::version, {}, "plinvar 1.2.3"},
        LineCase{"unknownOption", {"--frobnicate"}, Action::run, {"unknown option '--frobnicate'"}, ""},
        LineCase{"unknownShortOption", {"-x", "--open", "timer"}, Action::run, {"unknown option '-x'"}, ""},
        LineCase{
            "unknownTool", {"--open", "spreadsheet"}, Action::run, {"no tool is called 'spreadsheet'"}, ""},
        LineCase{"rawValuesAreCaseSensitive", {"--open", "Weather"}, Action::run, {"'Weather'"}, ""},
        LineCase{"both", {"--bogus", "--open", "nope"}, Action::run, {"'--bogus'", "'nope'"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
