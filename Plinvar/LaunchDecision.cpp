/*
 * Turns the command line and the first-run flag into a launch plan; a first launch replaces any
 * tool named after `--open` with home.
 */
#include "Plinvar/LaunchDecision.h"

LaunchPlan decideLaunch(const QStringList& arguments, bool welcomed) {
    LaunchPlan plan;
    const qsizetype open = arguments.indexOf(QStringLiteral("--open"));
    if (open >= 0 && open + 1 < arguments.size())
        plan.tool = fromRawValue<NotchTool>(arguments[open + 1]);

    if (!welcomed) {
        plan.opens = true;
        plan.tool = NotchTool::home;
        plan.marksWelcomed = true;
        return plan;
    }
    plan.opens = open >= 0;
    if (!plan.opens)
        plan.tool.reset();
    return plan;
}
