#pragma once
// The eight test screens, each opened from the main menu over the simulated
// equipment and driven through its main states, and the report form step by
// step down to the written PDF; at each state every visible text is kept.
#include "textos_visiveis.h"

#include <QStringList>

class Telamenuprincipal;
class FormRelatorio;
struct CenarioEquipamento;

struct WalkContext {
    Telamenuprincipal *menu = nullptr;
    VisibleTexts *seen = nullptr;
    QStringList photos; // more pictures than a report takes
};

// The good part, its phases shortened to what the walk needs.
CenarioEquipamento walkScenario();

// Each opens its card's screen, walks it and goes back to the menu; a state
// that is not reached is a test failure (the walk goes on with the next
// screen).
void walkProbeScreen(WalkContext &c); // and the report form, step by step, and its PDF
void walkEfficiencyScreen(WalkContext &c);
void walkJumpyScreen(WalkContext &c);
void walkEmitecScreen(WalkContext &c);
void walkObdScreen(WalkContext &c);
void walkAmmoniaScreen(WalkContext &c);
void walkParticulateScreen(WalkContext &c);
void walkTemperatureScreen(WalkContext &c); // and its record-of-readings PDF

// The report form from its empty first step to the saved message, with the
// fields' messages, the pending line, too many photos and the PDF's text;
// the written PDF's path, or empty.
QString walkReportForm(WalkContext &c, FormRelatorio *form, const QString &state);
