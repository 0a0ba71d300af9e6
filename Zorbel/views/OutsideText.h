#pragma once

#include <QString>

// Text from outside the program as it is drawn: what another program copied, a place's name, a
// quote's name and symbol, an event's title. Each is drawn inside a bidirectional isolate (U+2068
// FIRST STRONG ISOLATE … U+2069 POP DIRECTIONAL ISOLATE), so the direction marks and overrides it
// may hold (U+202E and friends) end with it instead of turning round what is drawn after it, and
// its own direction does not decide the direction of the line it is drawn in.
QString isolated(const QString& text);
