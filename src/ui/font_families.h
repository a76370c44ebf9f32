#pragma once
// The family a font is asked for by. A font asked for by several families has a list of fallback
// families worked out the first time it is used, a search of every installed font that costs
// about as much as loading the face itself; a font asked for by one family whose face holds every
// character it shows needs no such list. So the programs ask for the first family of their
// choice that is installed, alone.
#include <QStringList>

namespace tovi::ui {

// The first of `wanted` that the font database holds, alone; all of `wanted` when it holds none,
// so the toolkit's own choice among them and its fallbacks still apply.
QStringList installedFamily(const QStringList& wanted);

}  // namespace tovi::ui
